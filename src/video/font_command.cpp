// The FONTLO command: loads the font file named by the argument text into slot 4 at once.
// A missing or short file stops the program (LoadFontFile).

#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "core/system.h"
#include "video/fonts.h"

namespace tvl::commands {

namespace {

void FontLo(System& sys) {
  SplitWords(sys, sys.commands.buffer);
  video::LoadFontFile(sys, sys.commands.words.argument_text);
  sys.commands.extra_font_loaded = video::ExtraFontLoaded(sys.video);
}

}  // namespace

void RegisterFontCommands(DispatchTable& table) {
  table[KeywordCode("FONTLO")] = FontLo;
}

}  // namespace tvl::commands
