// The map picture in the frame buffer: display state choice, decoding into the planes,
// widening and stretching.

#include "maps/map_decoder.h"

#include <gtest/gtest.h>

#include <random>

#include "maps/map_writer.h"
#include "video/state.h"

namespace tvl::maps {
namespace {

// Rows are packed 8 pixels to a byte with the leftmost pixel in the top bit. For example, x = 10
// reads byte 1 shifted right by 5.
bool Pixel(const std::vector<uint8_t>& plane, size_t row_offset, int x) {
  return (plane[row_offset + static_cast<size_t>(x / 8)] >> (7 - x % 8)) & 1;
}

// Native EGA maps move up to VGA or SVGA only where allowed and within max_state. With SVGA
// allowed but VGA not and max_state 1, an EGA map stays at 0. VGA and SVGA maps keep their native
// state even when max_state is lower.
TEST(TargetDisplayState, Table) {
  struct Case {
    int native;
    bool vga_allowed, svga_allowed;
    int max_state, target;
  };
  const Case cases[] = {
      {0, false, false, 2, 0},  // an EGA map stays 640 x 350 even on an SVGA display
      {0, true, false, 2, 1},  {0, false, true, 2, 2},  {0, true, true, 2, 2},
      {0, true, true, 1, 1},   {0, false, true, 1, 0},  {0, true, true, 0, 0},
      {1, false, false, 2, 1}, {1, false, true, 2, 2},  {1, false, true, 1, 1},
      {1, false, false, 0, 1}, {2, false, false, 0, 2}, {2, false, false, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TargetDisplayState(c.native, c.vga_allowed, c.svga_allowed, c.max_state), c.target)
        << c.native << c.vga_allowed << c.svga_allowed << c.max_state;
  }
}

// Source pixel of target pixel 5k + j within a widened group: 4k + {0, 1, 2, 2, 3}[j].
int WidenedSource(int target_x) {
  // The third source pixel fills two targets. For example, targets 12 and 13 both come from source
  // 4 * 2 + 2 = 10.
  static constexpr int kFrom[5] = {0, 1, 2, 2, 3};
  return 4 * (target_x / 5) + kFrom[target_x % 5];
}

// Each one-bit group, bit i counted from the top, must light exactly the 40-bit positions whose
// source is i.
TEST(WidenGroup, EverySinglePixelLandsWhereItShould) {
  for (int i = 0; i < 32; ++i) {
    const uint32_t group = 0x80000000u >> i;
    const uint64_t wide = WidenGroup(group);
    for (int x = 0; x < 40; ++x) {
      const bool set = (wide >> (39 - x)) & 1;
      EXPECT_EQ(set, WidenedSource(x) == i) << "source " << i << " target " << x;
    }
  }
  EXPECT_EQ(WidenGroup(0xFFFFFFFFu), 0xFFFFFFFFFFull);
  EXPECT_EQ(WidenGroup(0), 0u);
}

// Widening turns 80-byte rows (640 pixels) into 100-byte rows (800 pixels) in place, for both 350
// and 480 rows.
TEST(WidenPicture, RowsMoveTo100BytesAndEmptyPlanesAreOnlyCleared) {
  for (int rows : {350, 480}) {
    video::State v;
    std::mt19937 random(static_cast<unsigned>(rows));
    for (size_t i = 0; i < v.planes[0].size(); ++i) v.planes[0][i] = static_cast<uint8_t>(random());
    for (size_t i = 0; i < v.planes[2].size(); ++i) v.planes[2][i] = static_cast<uint8_t>(random());
    const std::vector<uint8_t> source = v.planes[0];
    // Plane 1 is empty within the picture but holds junk behind it; plane 2 has bits but is
    // said to have none, so it is not widened.
    std::fill(v.planes[1].begin(), v.planes[1].begin() + rows * 80, 0);
    std::fill(v.planes[1].begin() + rows * 80, v.planes[1].end(), 0xEE);
    const std::vector<uint8_t> plane2 = v.planes[2];

    // The flags say only plane 0 has bits, so only plane 0 is widened.
    WidenPicture(v, rows, {true, false, false, false});
    for (int r = 0; r < rows; r += 7) {
      for (int x = 0; x < 800; ++x) {
        ASSERT_EQ(Pixel(v.planes[0], static_cast<size_t>(r) * 100, x),
                  Pixel(source, static_cast<size_t>(r) * 80, WidenedSource(x)))
            << "row " << r << " x " << x;
      }
    }
    for (size_t i = 0; i < static_cast<size_t>(rows) * 100; ++i) ASSERT_EQ(v.planes[1][i], 0) << i;
    // Clearing stops at rows * 100 bytes, and the junk just beyond it survives.
    EXPECT_EQ(v.planes[1][static_cast<size_t>(rows) * 100], 0xEE);
    for (size_t i = 0; i < static_cast<size_t>(rows) * 80; ++i)
      ASSERT_EQ(v.planes[2][i], plane2[i]);
    // The plane flagged empty keeps its first rows * 80 bytes, but the bytes out to rows * 100 are
    // zeroed.
    for (size_t i = static_cast<size_t>(rows) * 80; i < static_cast<size_t>(rows) * 100; ++i) {
      ASSERT_EQ(v.planes[2][i], 0);
    }
  }
}

// Each row carries its number in plane 0's first two bytes and three times its number in plane 3's
// last byte. The test thereby shows that whole rows move across all planes.
TEST(StretchPicture, EverySourceRowOnceOrTwiceLastOnLast) {
  struct Case {
    int h, H, bytes;
  };
  for (const Case c : {Case{350, 480, 80}, Case{350, 600, 100}, Case{480, 600, 100}}) {
    video::State v;
    // Row r carries its number in bytes 0 and 1 of plane 0 and in the last byte of plane 3.
    for (int r = 0; r < c.h; ++r) {
      const size_t at = static_cast<size_t>(r) * static_cast<size_t>(c.bytes);
      v.planes[0][at] = static_cast<uint8_t>(r);
      v.planes[0][at + 1] = static_cast<uint8_t>(r >> 8);
      v.planes[3][at + static_cast<size_t>(c.bytes) - 1] = static_cast<uint8_t>(r * 3);
    }
    StretchPicture(v, c.h, c.H, c.bytes);
    std::vector<int> uses(static_cast<size_t>(c.h), 0);
    int previous = -1;
    for (int t = 0; t < c.H; ++t) {
      const size_t at = static_cast<size_t>(t) * static_cast<size_t>(c.bytes);
      const int s = v.planes[0][at] | (v.planes[0][at + 1] << 8);
      ASSERT_GE(s, 0);
      ASSERT_LT(s, c.h);
      EXPECT_EQ(v.planes[3][at + static_cast<size_t>(c.bytes) - 1], static_cast<uint8_t>(s * 3));
      // Source rows rise by 0 or 1 per target row, so starting from row 0 none is skipped.
      EXPECT_TRUE(s == previous || s == previous + 1) << "target " << t;
      previous = s;
      ++uses[static_cast<size_t>(s)];
    }
    EXPECT_EQ(previous, c.h - 1) << "the last source row lands on the last target row";
    for (int s = 0; s < c.h; ++s) {
      // In every case H is under 2h (480 < 700, 600 < 700, 600 < 960), so no row may be used three
      // times.
      EXPECT_TRUE(uses[static_cast<size_t>(s)] == 1 || uses[static_cast<size_t>(s)] == 2) << s;
    }
  }
}

// Planes 0 to 2 get random bytes at steps of 1 to 9, and plane 3 stays blank for the information
// lines.
PlaneImages Picture(int resolution, unsigned seed) {
  PlaneImages planes = BlankPlanes(resolution);
  std::mt19937 random(seed);
  for (size_t k = 0; k < 3; ++k) {
    for (size_t i = 0; i < planes[k].size(); i += 1 + random() % 9) {
      planes[k][i] = static_cast<uint8_t>(random());
    }
  }
  return planes;
}

// The trailer is a whole-world map with resolution tag "!0" and the given title.
MapTrailer Trailer(const char* title) {
  MapTrailer t;
  SetBounds(t, {90, -90, -180, 180});
  t.resolution_tag.set("!0");
  SetTitle(t, title);
  return t;
}

TEST(DecodeMapPicture, PlanesLinesAndTrailer) {
  for (int resolution = 0; resolution < 3; ++resolution) {
    PlaneImages planes = Picture(resolution, 40u + static_cast<unsigned>(resolution));
    WriteInfoLines(planes[3], {"North Sea", "", "", ""});
    const BuildResult built = BuildMapFile(planes, Trailer("NORTH SEA"));
    video::State v;
    // Prefilling with 0xAA shows up any byte the decoder writes past the picture.
    for (auto& plane : v.planes) std::fill(plane.begin(), plane.end(), 0xAA);
    const PictureResult result = DecodeMapPicture(v, built.bytes, resolution, 65535);
    ASSERT_EQ(result.status, MapStatus::kOk);
    EXPECT_EQ(JoinedTitle(result.trailer), "NORTH SEA");
    EXPECT_TRUE(result.info_lines_valid);
    EXPECT_EQ(result.info_lines[0], "North Sea");
    // Plane 3 counts as having bits here only because the information lines were written into it.
    EXPECT_EQ(result.plane_has_bits, (std::array<bool, 4>{true, true, true, true}));
    const size_t size = kPlaneSize[static_cast<size_t>(resolution)];
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_TRUE(std::equal(planes[k].begin(), planes[k].end(), v.planes[k].begin())) << k;
      EXPECT_EQ(v.planes[k][size], 0xAA);  // nothing written past the picture
    }
    // The information lines are gone from plane 3; the rest of it is the picture.
    for (size_t i = 0; i < 80; ++i) EXPECT_EQ(v.planes[3][i], 0) << i;
    EXPECT_TRUE(std::equal(planes[3].begin() + 80, planes[3].end(), v.planes[3].begin() + 80));
  }
}

TEST(DecodeMapPicture, WithoutLinesPlaneThreeStaysPictureAndEmptyPlanesAreNoted) {
  PlaneImages planes = BlankPlanes(0);
  planes[0][0] = 0x81;
  planes[3][0] = 0x42;  // unscrambled this is no valid length
  const BuildResult built = BuildMapFile(planes, Trailer("X"));
  video::State v;
  // The limit 27999 is one byte under an EGA plane (640 x 350 / 8 = 28000), and these nearly blank
  // planes still decode.
  const PictureResult result = DecodeMapPicture(v, built.bytes, 0, 27999);
  ASSERT_EQ(result.status, MapStatus::kOk);
  EXPECT_FALSE(result.info_lines_valid);
  // 0x42 does not read as information lines, so it stays in the picture as it is.
  EXPECT_EQ(v.planes[3][0], 0x42);
  EXPECT_EQ(result.plane_has_bits, (std::array<bool, 4>{true, false, false, true}));
}

TEST(DecodeMapPicture, BadFilesStopEarly) {
  PlaneImages planes = Picture(0, 1);
  const BuildResult built = BuildMapFile(planes, Trailer("X"));
  video::State v;
  // A block longer than the decoding buffer.
  const size_t first_length = built.bytes[2] | (built.bytes[3] << 8);
  EXPECT_EQ(DecodeMapPicture(v, built.bytes, 0, first_length - 1).status,
            MapStatus::kBlockTooLarge);
  EXPECT_EQ(DecodeMapPicture(v, built.bytes, 0, 65535).status, MapStatus::kOk);
  // Cut inside plane 3 or before the trailer.
  std::vector<uint8_t> cut(built.bytes.begin(), built.bytes.end() - 128);
  EXPECT_EQ(DecodeMapPicture(v, cut, 0, 65535).status, MapStatus::kShortFile);
  cut.resize(cut.size() - 256);
  EXPECT_EQ(DecodeMapPicture(v, cut, 0, 65535).status, MapStatus::kShortFile);
}

TEST(DecodeMapPicture, CodeEndingEarlyLeavesBlankNotTheOldPicture) {
  // One block that claims 28000 bytes but holds three, then three proper empty blocks.
  std::vector<uint8_t> file(kRecordSize, 0);
  // 28000 is stored low byte first in the first two bytes.
  file[0] = 28000 & 0xFF;
  file[1] = 28000 >> 8;
  file[2] = 7;
  file[4] = 0x11;
  file[5] = 0x22;
  file[6] = 0x33;
  for (int k = 1; k < 4; ++k) {
    const auto block = EncodePlane(std::vector<uint8_t>(28000, 0)).block;
    file.insert(file.end(), block.begin(), block.end());
  }
  file.resize(file.size() + kRecordSize, 0);
  video::State v;
  std::fill(v.planes[0].begin(), v.planes[0].end(), 0xAA);
  const PictureResult result = DecodeMapPicture(v, file, 0, 65535);
  EXPECT_EQ(result.status, MapStatus::kOk);
  // Only the three bytes the block holds arrive, and the rest of the plane up to byte 27999 is
  // zero rather than the old 0xAA.
  EXPECT_EQ(v.planes[0][2], 0x33);
  EXPECT_EQ(v.planes[0][3], 0);
  EXPECT_EQ(v.planes[0][27999], 0);
  // Byte 28000 lies past an EGA plane, so the decoder leaves it untouched.
  EXPECT_EQ(v.planes[0][28000], 0xAA);
}

}  // namespace
}  // namespace tvl::maps
