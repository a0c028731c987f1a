// The commands whose work is done by the video layer at once: FONTLO loads a font file into
// slot 4 (a missing or short file stops the program), HOTMOU initialises the mouse again.

#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "core/system.h"
#include "video/fonts.h"
#include "video/mouse.h"

namespace tvl::commands {

namespace {

void FontLo(System& sys) {
  SplitWords(sys, sys.commands.buffer);
  video::LoadFontFile(sys.video, sys.commands.words.argument_text);
  sys.commands.extra_font_loaded = video::ExtraFontLoaded(sys.video);
}

void HotMou(System& sys) {
  video::InitMouse(sys.video, sys.pc, sys.commands.program);
}

}  // namespace

void RegisterVideoCommands(DispatchTable& table) {
  table[KeywordCode("FONTLO")] = FontLo;
  table[KeywordCode("HOTMOU")] = HotMou;
}

}  // namespace tvl::commands
