// The map, device and program commands: which map to show, the display class and its mode
// registers, mouse settings, scripts, the external buffer, extra overlay files, overlay texts
// and quitting. They store values; loading maps and switching modes happen at the next
// refresh.

#include <cctype>

#include "base/stop.h"
#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "commands/external_buffer.h"
#include "commands/keyword_table.h"
#include "commands/leaf_parts.h"
#include "commands/typed_commands.h"
#include "core/system.h"
#include "maps/map_lists.h"
#include "video/display.h"

namespace tvl::commands {
namespace {

ProgramSettings& Program(System& sys) {
  return sys.commands.program;
}
double Argument(System& sys, int n) {
  return NumberArgument(sys, sys.commands.buffer, n);
}
int32_t Rounded(System& sys, int n) {
  return RoundHalfEven(Argument(sys, n));
}

void Map(System& sys) {
  const int32_t n = Rounded(sys, 1);
  if (n != 0) {
    sys.maps.current_map = static_cast<int16_t>(n);
    return;
  }
  // MAP alone keeps the map; the list of maps goes to the text screen.
  maps::WriteMapListing(MapListPartsOf(sys));
  platform::TextConsole& con = sys.pc.Console();
  con.GotoXY(1, 25);
  con.WriteLn();
  sys.commands.report_empty = true;
}

void RandomMapCommand(System& sys) {
  maps::RandomMap(MapListPartsOf(sys), [&sys](int n) { return sys.RandomBelow(n); });
}

void NoMap(System& sys) {
  sys.maps.current_map = 0;
}
void MainMap(System& sys) {
  sys.maps.current_map = sys.maps.main_map;
}

void MapCentre(System& sys) {
  bool missing = false;
  const double x = NumberArgument(sys.commands.buffer, 1, missing);
  Program(sys).centre_longitude = (missing || x > 360 || x < -360) ? 720 : x;
}

void DataExtension(System& sys) {
  SplitWords(sys, sys.commands.buffer);
  std::string ext = sys.commands.words.words[1];
  bool ok = !ext.empty() && ext.size() <= 3;
  for (char& c : ext) {
    if (!std::isalnum(static_cast<unsigned char>(c))) ok = false;
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  Program(sys).overlay_extension = ok ? ext : "DAT";
}

void SetModeRegisters(System& sys, int state) {
  if (Rounded(sys, 1) == 0) return;
  for (int i = 0; i < 4; ++i)
    sys.video.ModeRegisters[state][i] = static_cast<uint16_t>(Rounded(sys, i + 1));
}

void Ega(System& sys) {
  sys.video.MaxState = video::kEga;
}

void Vga(System& sys) {
  if (sys.video.MaxState < video::kVga) sys.video.MaxState = video::kVga;
  SetModeRegisters(sys, video::kVga);
}

void Svga(System& sys) {
  // A buffer made for a smaller class could not hold an SVGA map.
  if (sys.core.map_buffer_class >= 0 && sys.core.map_buffer_class < video::kSvga) base::Stop(57);
  if (sys.video.MaxState < video::kSvga) sys.video.MaxState = video::kSvga;
  SetModeRegisters(sys, video::kSvga);
}

void ShowVga(System& sys) {
  Program(sys).vga_maps_allowed = 1;
}
void ShowSvga(System& sys) {
  Program(sys).svga_maps_allowed = 1;
}
void UseRam(System& sys) {
  Program(sys).use_ram = 1;
}
void NoRam(System& sys) {
  Program(sys).use_ram = 0;
}

void NoVms(System& sys) {
  sys.video.SkipModeIfSame = true;
  video::SetDisplayState(sys.video, video::kVga);
}

void ZoomBuild(System& sys) {
  Program(sys).zoom_build = 1;
}
void ZoomStep(System& sys) {
  Program(sys).zoom_step = 1;
}
void MouseR(System& sys) {
  Program(sys).mouse_flag_r = 1;
}
void MouseF(System& sys) {
  Program(sys).mouse_flag_f = 1;
}
void MouseE(System& sys) {
  Program(sys).mouse_flag_e = 1;
}

void MouseScales(System& sys) {
  auto scale = [](int32_t n) { return static_cast<uint8_t>(std::min<int>(n & 0xFF, 60)); };
  Program(sys).mouse_scale_ega_vga = scale(Rounded(sys, 1));
  Program(sys).mouse_scale_svga = scale(Rounded(sys, 2));
}

void MouseButtons(System& sys) {
  const int32_t n = Rounded(sys, 1);
  Program(sys).pointer_parked = n < 3;
  if (sys.pc.MousePresent()) {
    const platform::MouseEvent m = sys.pc.MouseState();
    sys.pc.MouseSetPosition(m.x, n < 3 ? 1000 : 1);
  }
  Program(sys).mouse_button_mode = static_cast<uint8_t>(n);
  sys.core.screen_current = false;
}

// The resident companion program is not offered: the probe never finds it.
void ConnectLink(System& sys) {
  Program(sys).link_probed = true;
}

void LinkCheck(System& sys) {
  Program(sys).link_probed = true;
  if (sys.commands.buffer.find('/') == std::string::npos) Reject(sys);
}

void Extern(System& sys) {
  Program(sys).external_buffer = Rounded(sys, 1);
  SetExternalBuffer(sys, Program(sys).external_buffer);
}

void Script(System& sys) {
  const std::string& line = sys.commands.buffer;
  uint8_t selector = 0;
  for (auto it = line.rbegin(); it != line.rend(); ++it) {
    if (static_cast<uint8_t>(*it) > ' ') {
      selector = static_cast<uint8_t>(*it);
      break;
    }
  }
  sys.core.script_selector = selector;
}

// `I @file`, from any source: the file after the first "@" becomes the extra overlay of the
// current map, drawn at the next refresh besides the map's own overlay file. Without "@"
// nothing happens here: in an overlay file `I file` includes a file (the overlay reader
// handles that line), and the command prompt takes `I file` itself.
void ExtraOverlay(System& sys) {
  const std::string& line = sys.commands.buffer;
  const size_t at = line.find('@');
  if (at == std::string::npos) return;
  std::string file = line.substr(at + 1, 30);
  file.erase(file.find_last_not_of(' ') + 1);
  sys.overlay.extra_overlay_file = file;
  sys.maps.extra_overlay_map = sys.maps.current_map;
  sys.overlay.extra_overlay_flag = true;
}

void Text(System& sys) {
  OverlayText& t = Program(sys).overlay_text;
  for (int i = 0; i < 5; ++i) t.numbers[i] = Rounded(sys, i + 1);
  const std::string& line = sys.commands.buffer;
  const size_t star = line.find('*');
  std::string text = star == std::string::npos ? std::string() : line.substr(star + 1, 64);
  for (char& c : text) {
    if (c == '_') c = ' ';
  }
  text.erase(text.find_last_not_of(' ') + 1);
  t.text = text;
}

// HELP and ?: the help viewer, then the console line ends.
void Help(System& sys) {
  OpenHelp(sys);
  sys.pc.Console().WriteLn();
}

void Quit(System& /*sys*/) {
  base::Stop(50);
}

}  // namespace

void RegisterProgramCommands(DispatchTable& table) {
  table[KeywordCode("MAP")] = Map;
  table[KeywordCode("NOMAP")] = NoMap;
  table[KeywordCode("RANDOM")] = RandomMapCommand;
  table[KeywordCode("MAINMA")] = MainMap;
  table[KeywordCode("MAPCEN")] = MapCentre;
  table[KeywordCode("DATAF")] = DataExtension;
  table[KeywordCode("EGA")] = Ega;
  table[KeywordCode("VGA")] = Vga;
  table[KeywordCode("SVGA")] = Svga;
  table[KeywordCode("SHOWVG")] = ShowVga;
  table[KeywordCode("SHOWSV")] = ShowSvga;
  table[KeywordCode("USERAM")] = UseRam;
  table[KeywordCode("NORAM")] = NoRam;
  table[KeywordCode("NOVMS")] = NoVms;
  table[KeywordCode("ZOOMBU")] = ZoomBuild;
  table[KeywordCode("ZOOMST")] = ZoomStep;
  table[KeywordCode("MOUSER")] = MouseR;
  table[KeywordCode("FMOUSE")] = MouseF;
  table[KeywordCode("EMOUSE")] = MouseE;
  table[KeywordCode("MOUSES")] = MouseScales;
  table[KeywordCode("MOUSEX")] = MouseButtons;
  table[KeywordCode("CON")] = ConnectLink;
  table[KeywordCode("NOCON")] = ConnectLink;
  table[KeywordCode("WCGLOB")] = ConnectLink;
  table[KeywordCode("CNLINK")] = LinkCheck;
  table[KeywordCode("EXTERN")] = Extern;
  table[KeywordCode("SCRIPT")] = Script;
  table[KeywordCode("TEXT")] = Text;
  table[KeywordCode("I")] = ExtraOverlay;
  table[KeywordCode("HELP")] = Help;
  table[KeywordCode("?")] = Help;
  table[KeywordCode("QUIT")] = Quit;
}

}  // namespace tvl::commands
