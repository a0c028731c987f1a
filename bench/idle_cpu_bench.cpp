// What an idle pass of the clock costs the platform layer: presenting a frame that has not
// changed (a comparison against the last one), and the work done when it has (a copy and a
// full render), for the largest (SVGA) graphics page and for the text screen.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/frame_render.h"
#include "platform/png_image.h"

namespace {

using tvl::platform::Frame;
using tvl::platform::FrameCopy;

struct SvgaPage {
  std::array<std::vector<uint8_t>, 4> planes;
  Frame frame;
  SvgaPage() {
    for (int k = 0; k < 4; ++k) {
      planes[k].resize(100 * 600);
      for (size_t i = 0; i < planes[k].size(); ++i)
        planes[k][i] = static_cast<uint8_t>(i * (k + 3) >> 3);
      frame.planes[k] = planes[k].data();
    }
    frame.graphics = true;
    frame.width = 800;
    frame.height = 600;
    frame.bytes_per_row = 100;
    for (int i = 0; i < 16; ++i)
      frame.rgb[i] = tvl::platform::PaletteCodeToRgb(static_cast<uint8_t>(i * 4));
  }
};

void BM_PresentUnchangedSvga(benchmark::State& state) {
  SvgaPage page;
  FrameCopy copy;
  copy.Update(page.frame);
  for (auto _ : state) benchmark::DoNotOptimize(copy.Update(page.frame));
}
BENCHMARK(BM_PresentUnchangedSvga);

void BM_PresentChangedSvga(benchmark::State& state) {
  SvgaPage page;
  FrameCopy copy;
  for (auto _ : state) {
    page.planes[0][12345] ^= 1;
    copy.Update(page.frame);
    benchmark::DoNotOptimize(copy.Render());
  }
}
BENCHMARK(BM_PresentChangedSvga);

void BM_PresentUnchangedText(benchmark::State& state) {
  tvl::platform::TextConsole con;
  for (int i = 0; i < 24; ++i)
    con.WriteLn("The quick brown fox jumps over the lazy dog \xB0\xB1\xB2");
  Frame f;
  f.text = &con;
  FrameCopy copy;
  copy.Update(f);
  for (auto _ : state) benchmark::DoNotOptimize(copy.Update(f));
}
BENCHMARK(BM_PresentUnchangedText);

void BM_RenderText(benchmark::State& state) {
  tvl::platform::TextConsole con;
  for (int i = 0; i < 24; ++i)
    con.WriteLn("The quick brown fox jumps over the lazy dog \xB0\xB1\xB2");
  for (auto _ : state) benchmark::DoNotOptimize(tvl::platform::RenderText(con));
}
BENCHMARK(BM_RenderText);

}  // namespace
