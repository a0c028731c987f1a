// Recorded lines restore exactly what they covered.

#include "video/recorded_lines.h"

#include <gtest/gtest.h>

#include <memory>

#include "pixels.h"
#include "video/draw_state.h"
#include "video/lines.h"

namespace tvl::video {
namespace {

// Each case draws one line in colour 14 with recording on, checks that every recorded point now
// reads 14, then restores and expects all four planes as they were. The cases cover a line running
// right to left, endpoints far off the screen that must be clipped, and a single point.
TEST(RecordedLines, RestoreLeavesAManyColouredBackgroundUnchanged) {
  struct Case {
    int x1, y1, x2, y2;
  };
  for (const Case c : {Case{10, 10, 600, 300}, Case{320, 175, 320, 0}, Case{-200, -90, 900, 500},
                       Case{639, 0, 0, 349}, Case{5, 5, 5, 5}}) {
    State v;
    test::PaintPattern(v);
    const auto before = v.planes;
    auto rec = std::make_unique<UndoRecord>();
    // Both must be set before DrawLine for the line's points to land in rec.
    v.RecordLines = true;
    v.UndoTarget = rec.get();
    ApplyDrawState(v, kReplace, 14);
    DrawLine(v, c.x1, c.y1, c.x2, c.y2);
    v.RecordLines = false;
    EXPECT_NE(v.planes, before);
    ASSERT_GT(rec->count, 0);
    for (int i = 0; i < rec->count; ++i) {
      EXPECT_EQ(ReadPixel(v, rec->entries[i].x, rec->entries[i].y), 14);
    }
    RestoreLine(v, *rec);
    EXPECT_EQ(v.planes, before) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    // Besides the pixels, RestoreLine leaves the foreground colour at the one stored with the
    // first entry.
    EXPECT_EQ(v.FgColour, rec->entries[0].colour);
  }
}

// The lines are restored in the reverse of drawing order: b recorded the crossing pixel after a
// had painted it there, so undoing a last puts the pattern back.
TEST(RecordedLines, CrossingLinesRestoredLastFirst) {
  State v;
  test::PaintPattern(v);
  const auto before = v.planes;
  auto a = std::make_unique<UndoRecord>(), b = std::make_unique<UndoRecord>();
  v.RecordLines = true;
  v.UndoTarget = a.get();
  ApplyDrawState(v, kReplace, 12);
  DrawLine(v, 0, 0, 300, 300);
  v.UndoTarget = b.get();
  ApplyDrawState(v, kReplace, 10);
  DrawLine(v, 0, 300, 300, 0);  // crosses the first line
  v.RecordLines = false;
  RestoreLine(v, *b);
  RestoreLine(v, *a);
  EXPECT_EQ(v.planes, before);
}

// A new line overwrites the record instead of appending: 0..99 gives 100 entries, then 0..9 gives
// 10, starting at the new line's first point.
TEST(RecordedLines, EachLineRefillsItsRecord) {
  State v;
  auto rec = std::make_unique<UndoRecord>();
  v.RecordLines = true;
  v.UndoTarget = rec.get();
  DrawLine(v, 0, 0, 99, 0);
  EXPECT_EQ(rec->count, 100);
  DrawLine(v, 0, 5, 9, 5);
  EXPECT_EQ(rec->count, 10);
  EXPECT_EQ(rec->entries[0].x, 0);
  EXPECT_EQ(rec->entries[0].y, 5);
}

TEST(RecordedLines, AFullRecordDrawsNoMoreAndStillRestoresExactly) {
  State v;
  v.MaxState = 2;
  test::PaintPattern(v);
  const auto before = v.planes;
  auto rec = std::make_unique<UndoRecord>();
  ApplyDrawState(v, kReplace, 15);
  // Pixel i goes to x = i % 600 on row i / 600 * 2, so pixels 0..599 land on row 0 and 600..1199
  // on row 2; pixel 999 is (399, 2) and pixel 1000 is (400, 2).
  for (int i = 0; i < 1200; ++i) RecordPixel(v, *rec, i % 600, i / 600 * 2);
  EXPECT_EQ(rec->count, kUndoEntries);
  EXPECT_EQ(ReadPixel(v, 399, 2), 15);  // pixel 999 was recorded and drawn
  EXPECT_EQ(ReadPixel(v, 400, 2), 6);   // pixel 1000 was neither: the pattern's colour
  RestoreLine(v, *rec);
  EXPECT_EQ(v.planes, before);
}

}  // namespace
}  // namespace tvl::video
