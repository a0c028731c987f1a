/*
 * Builds the five banner lines and paints them, in a coloured band over the top five rows, onto a
 * cleared 80x25 text screen.
 */
#include "help/banner.h"

#include "platform/text_console.h"

namespace tvl::help {

// TVL_VERSION is the project's version, given by the build.
std::array<std::string, 5> BannerLines(Coprocessor coprocessor) {
  static constexpr const char* kCoprocessorText[] = {"out 80x87", " 8087", " 80287", " 80387"};
  std::string display = "  Produces 16 Color EGA/VGA/800x600 Graphics on a Hi-Res monitor with";
  // The enum's value indexes the table, so kNone turns "with" into "without 80x87".
  display += kCoprocessorText[static_cast<int>(coprocessor)];
  return {
      "Tervalin  -  the world map clock for radio amateurs           version " TVL_VERSION,
      "  Day, night and twilight, sun and moon, zones, call signs and beam headings",
      display,
      "  Maps drawn from Natural Earth outlines, zones from the system time-zone data",
      "  Press Escape twice to leave, H or F1 for help",
  };
}

void ShowBanner(platform::TextConsole& con, int mode, uint8_t saved_text_attr,
                Coprocessor coprocessor) {
  con.Window(1, 1, 80, 25);
  con.SetAttr(mode == 2 ? saved_text_attr : 7);
  con.ClrScr();
  // The band occupies the attribute's background bits; for example 0x10 | 14 gives 0x1E, yellow on
  // blue.
  const uint8_t band = mode == 2 ? 0x00 : 0x10;  // background black or blue
  con.Window(1, 1, 80, 5);
  con.SetAttr(band);
  con.ClrScr();
  const auto lines = BannerLines(coprocessor);
  const uint8_t colours[5] = {14, 14, 10, 11, 11};  // yellow, light green, light cyan
  for (int i = 0; i < 5; ++i) {
    con.GotoXY(1, i + 1);
    con.SetAttr(static_cast<uint8_t>(band | colours[i]));
    con.Write(lines[i]);
    con.FlushLine();
  }
  // The full-screen window is restored so later output is not confined to the band.
  con.Window(1, 1, 80, 25);
}

}  // namespace tvl::help
