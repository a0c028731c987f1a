#include "commands/palette_editor.h"

#include <cstdio>

#include "commands/dispatch.h"
#include "commands/typed_commands.h"
#include "core/system.h"
#include "video/display.h"

namespace tvl::commands {

namespace {

constexpr std::string_view kLetters = "rgbRGB";
constexpr uint8_t kMasks[6] = {32, 16, 8, 4, 2, 1};
constexpr const char* kFeatures[8] = {"pltcl bdy ", "ocean     ", "land      ", "land/water",
                                      "text bgrnd", "aux text  ", "LL Lines  ", "frame     "};
constexpr uint8_t kEditorColours = 79;  // white on red
constexpr uint8_t kSwatchBase = 64;     // red background, the register's colour in front
constexpr uint8_t kFullBlock = 0xDB;
constexpr size_t kAnswerMax = 20;

// One register: its letters, a blank and six full blocks in its own colour, its number.
void WriteRegister(platform::TextConsole& con, int reg, uint8_t value) {
  con.SetAttr(kEditorColours);
  con.Write(PaletteCodeLetters(value));
  con.SetAttr(static_cast<uint8_t>(kSwatchBase + reg));
  con.Write(" " + std::string(6, static_cast<char>(kFullBlock)));
  con.SetAttr(kEditorColours);
  char number[8];
  std::snprintf(number, sizeof number, "%3d    ", reg);
  con.Write(number);
}

void DrawEditor(System& sys) {
  platform::TextConsole& con = sys.pc.Console();
  const std::array<uint8_t, 17>& p = sys.video.palette;
  std::array<uint8_t, 16> registers{};
  for (size_t i = 0; i < registers.size(); ++i) registers[i] = p[i] & 63;
  con.SetPalette(registers);
  con.SetAttr(kEditorColours);
  con.ClrScr();
  con.WriteLn();
  con.WriteLn(" feature             dark   ##           light  ##     COLOR command");
  con.WriteLn();
  con.WriteLn();
  for (int i = 0; i < 8; ++i) {
    con.SetAttr(kEditorColours);
    con.Write(std::string(" ") + kFeatures[i] + "   ");
    WriteRegister(con, i, p[static_cast<size_t>(i)]);
    WriteRegister(con, i + 8, p[static_cast<size_t>(i + 8)]);
    con.SetAttr(kEditorColours);
    con.Write("  " +
              ColourCommandText(i, p[static_cast<size_t>(i)], p[static_cast<size_t>(i + 8)]));
    con.WriteLn();
  }
  con.WriteLn();
  con.Write("Enter change ## and rgb Code - ");
}

void Cset(System& sys) {
  PaletteEditor(sys);
}

void Native387(System& sys) {
  UseNativeSine(sys);
}

}  // namespace

std::string PaletteCodeLetters(uint8_t value) {
  std::string code(6, ' ');
  for (size_t k = 0; k < 6; ++k)
    if (value & kMasks[k]) code[k] = kLetters[k];
  return code;
}

std::string ColourCommandText(int feature, uint8_t dark, uint8_t light) {
  char text[16];
  std::snprintf(text, sizeof text, "COLOR%d%04d", feature, dark * 100 + light);
  return text;
}

PaletteAnswer ReadPaletteAnswer(std::string_view answer) {
  PaletteAnswer a;
  for (const char c : answer) {
    if (c >= '0' && c <= '9') {
      // Any number of digits: beyond four the register is out of range either way.
      if (a.register_number < 100000) a.register_number = a.register_number * 10 + (c - '0');
      continue;
    }
    const size_t k = kLetters.find(c);
    if (k != std::string_view::npos) a.value |= kMasks[k];
  }
  return a;
}

bool ApplyPaletteAnswer(std::array<uint8_t, 17>& palette, const PaletteAnswer& answer) {
  if (answer.register_number < 0 || answer.register_number > 15) return false;
  palette[static_cast<size_t>(answer.register_number)] = answer.value;
  return true;
}

void PaletteEditor(System& sys) {
  if (!sys.pc.HasKeyboard()) return;  // nobody to answer it
  // The editor needs the text screen; run from a script over the map, it takes it and gives
  // the map back afterwards.
  const bool was_graphics = sys.video.GraphicsActive;
  if (was_graphics) video::EnterText(sys.video, sys.pc);
  for (;;) {
    DrawEditor(sys);
    const std::string answer = ReadConsoleLine(sys, kAnswerMax);
    if (answer.empty()) break;
    if (ApplyPaletteAnswer(sys.video.palette, ReadPaletteAnswer(answer))) {
      sys.commands.extras.palette_changed = true;
    }
  }
  // The text mode in force before is set again, which also restores its palette.
  if (was_graphics) {
    video::EnterGraphics(sys.video, sys.pc, sys.commands.program);
    sys.core.screen_current = false;
  } else {
    video::EnterText(sys.video, sys.pc);
  }
  sys.pc.Console().SetAttr(14);
}

void UseNativeSine(System& sys) {
  // Sine and cosine are always the processor's own here; the command is accepted and noted
  // once, as on a machine with a coprocessor.
  sys.commands.native_sine = true;
}

void RegisterPaletteCommands(DispatchTable& table) {
  table[KeywordCode("CSET")] = Cset;
  table[KeywordCode("387")] = Native387;
}

}  // namespace tvl::commands
