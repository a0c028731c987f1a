/*
 * Reports an abnormal end. ErrorLine looks up the message for a code in a text table. RunFatalExit
 * restores the machine, runs the help viewer with selector 2 on the text console and writes that
 * line.
 */
#include "core/fatal_exit.h"

#include <string_view>

#include "core/shutdown.h"
#include "core/system.h"
#include "help/viewer.h"

namespace tvl::core {

namespace {

// The message table: three digits and the message, entries separated by CR, ended by NUL.
constexpr std::string_view kMessages =
    "002File not found\r003Path not found\r004Too many open files\r005File access denied\r"
    "006Invalid file handle\r012Invalid file access code\r015Invalid drive number\r"
    "016Cannot remove current directory\r017Cannot rename across drives\r050Quit requested\r"
    "052Cannot read VGA map without VGA\r053Cannot read SVGA map without SVGA\r"
    "054Cannot enter requested video mode\r055Invalid HAM data base format\r"
    "056Invalid parameter line\r057SVGA must be in TLCONFIG.DAT\r"
    "058Old Format Elevation map cannot be displayed\r100Disk read error\r"
    "101Disk write error\r102File not assigned\r103File not open\r104File not open for input\r"
    "105File not open for output\r106Invalid numeric format\r150Disk is write protected\r"
    "151Unknown unit\r152Drive not ready\r153Unknown command\r154CRC error in data\r"
    "155Bad drive request structure length\r156Disk seek error\r157Unknown media type\r"
    "158Sector not found\r159Printer out of paper\r160Device write fault\r"
    "161Device read fault\r162Hardware failure\r200Division by zero\r201Range check error\r"
    "202Stack overflow error\r203Heap overflow error\r204Invalid pointer operation\r"
    "205Floating point overflow\r206Floating point underflow\r"
    "207Invalid floating point operation\r208Overlay Manager Not Installed\r"
    "209Overlay file read error\r255Break Pressed\0";

// No segmented code addresses here: the location of an error is always 0.
constexpr int kErrorLocation = 0;

}  // namespace

std::string ErrorLine(int code) {
  if (code <= 0 || code == 255) return {};
  std::string line = "Abnormal end to Tervalin, Error " + std::to_string(code);
  // The last three digits of code + 10000, searched anywhere in the table text.
  const std::string key =
      std::to_string(code + 10000).substr(std::to_string(code + 10000).size() - 3);
  const size_t at = kMessages.find(key);
  if (at == std::string_view::npos) return line + " ????";
  size_t end = at + 3;
  while (end < kMessages.size() && static_cast<unsigned char>(kMessages[end]) >= 32) ++end;
  line += ", ";
  line += kMessages.substr(at + 3, end - at - 3);
  line += "  (" + std::to_string(kErrorLocation) + ")";
  return line;
}

void RunFatalExit(System& sys, int code) {
  // The machine is restored first, so the viewer and the error line write to the text console.
  RestoreMachine(sys);
  platform::TextConsole& con = sys.pc.Console();
  // The wait callback is empty, unlike OpenHelp's, so the viewer runs no WaitForInput during the
  // exit.
  help::Terminal term{con, sys.pc, [] {}, sys.core.saved_text_attr};
  help::ShowHelp(sys.help, term, 2);
  const std::string line = ErrorLine(code);
  if (!line.empty()) con.WriteLn(line);
  // Flushed here because the caller ends the process right after.
  con.FlushLine();
}

}  // namespace tvl::core
