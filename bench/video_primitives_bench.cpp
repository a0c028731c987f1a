// Speed of the drawing primitives on the frame buffer: spans and filled ellipses (written a
// byte at a time), lines and outlines (pixel by pixel), text rows and prompt rectangles.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "video/draw_state.h"
#include "video/ellipses.h"
#include "video/lines.h"
#include "video/save_restore.h"
#include "video/spans.h"
#include "video/state.h"
#include "video/text.h"

namespace {

using tvl::video::State;

void BM_FillEllipseLarge(benchmark::State& st) {
  auto v = std::make_unique<State>();
  tvl::video::ApplyDrawState(*v, tvl::video::kXor, 9);
  for (auto _ : st) tvl::video::FillEllipse(*v, 320, 175, 300, 170);
}
BENCHMARK(BM_FillEllipseLarge);

void BM_FullWidthSpans(benchmark::State& st) {
  auto v = std::make_unique<State>();
  for (auto _ : st) {
    for (int y = 0; y <= v->MaxY; ++y) tvl::video::DrawSpan(*v, 0, y, v->MaxX);
  }
}
BENCHMARK(BM_FullWidthSpans);

void BM_LinesFan(benchmark::State& st) {
  auto v = std::make_unique<State>();
  for (auto _ : st) {
    for (int k = 0; k < 64; ++k) tvl::video::DrawLine(*v, 0, k * 5, 639, 349 - k * 5);
  }
}
BENCHMARK(BM_LinesFan);

void BM_TextRowOpaqueUnaligned(benchmark::State& st) {
  auto v = std::make_unique<State>();
  v->BgColour = 1;
  const std::string row(78, 'W');
  for (auto _ : st) tvl::video::DrawText(*v, 3, 100, row);
}
BENCHMARK(BM_TextRowOpaqueUnaligned);

void BM_PromptRectangleSaveRestore(benchmark::State& st) {
  auto v = std::make_unique<State>();
  for (auto _ : st) {
    tvl::video::SavedRectangle r = tvl::video::SaveRectangle(*v, 8, 8, 8 + 8 * 72, 22);
    tvl::video::RestoreRectangle(*v, r);
  }
}
BENCHMARK(BM_PromptRectangleSaveRestore);

}  // namespace
