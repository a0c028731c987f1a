// tvlpictures: compiles the text drawings of the toolbar pictures into the compressed plane
// blocks built into the program.
//
//   tvlpictures SOURCE.txt OUTPUT.cpp
//
// Flow: the source's icons, glyphs and pictures -> each picture painted into a colour
// raster (background, button faces, icons, captions) -> split into planes 0, 1 and 2 ->
// one block per plane (maps/picture_block.h) -> a C++ array per picture.

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "maps/picture_block.h"

namespace {

constexpr int kIconSize = 32;
constexpr int kGlyphWidth = 4, kGlyphHeight = 5;
constexpr int kFaceWidth = 39, kFaceTop = 1, kFaceHeight = 36;  // rows within the picture
constexpr int kIconLeft = 3, kIconTop = 3;                      // within the face
constexpr int kCaptionTop = 39;                                 // row within the picture
constexpr int kFaceColour = 7, kCaptionColour = 7, kBackground = 0;

struct Button {
  int x = 0;
  std::string icon, caption;
};
struct PictureSource {
  std::string name;
  int left = 0, top = 0, width = 0, height = 0;  // byte columns, rows
  std::vector<Button> buttons;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::cerr << "tvlpictures: " << where << ": " << what << "\n";
  std::exit(1);
}

int ColourOf(char c, const std::string& where) {
  if (c == '.') return kFaceColour;
  if (c == '#') return 0;
  if (c >= '0' && c <= '7') return c - '0';
  Fail(where, std::string("no colour \"") + c + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tvlpictures SOURCE.txt OUTPUT.cpp\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) Fail(argv[1], "cannot open");
  std::map<std::string, std::vector<std::string>> icons, glyphs;
  std::vector<PictureSource> pictures;
  std::string line;
  int line_no = 0;
  auto where = [&] { return std::string(argv[1]) + ":" + std::to_string(line_no); };
  // Reads `rows` rows of exactly `cols` characters.
  auto read_rows = [&](int rows, size_t cols) {
    std::vector<std::string> out;
    while (static_cast<int>(out.size()) < rows && std::getline(in, line)) {
      ++line_no;
      if (line.size() != cols) Fail(where(), "a row of " + std::to_string(cols) + " characters");
      out.push_back(line);
    }
    if (static_cast<int>(out.size()) != rows) Fail(where(), "the drawing ends early");
    return out;
  };
  while (std::getline(in, line)) {
    ++line_no;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string verb, name;
    words >> verb >> name;
    if (verb == "icon") {
      icons[name] = read_rows(kIconSize, kIconSize);
    } else if (verb == "glyph") {
      glyphs[name] = read_rows(kGlyphHeight, kGlyphWidth);
    } else if (verb == "picture") {
      PictureSource p;
      p.name = name;
      if (!(words >> p.left >> p.top >> p.width >> p.height) || p.width <= 0 || p.height <= 0 ||
          p.left + p.width > tvl::maps::kPictureRowBytes)
        Fail(where(), "picture NAME LEFT TOP WIDTH HEIGHT");
      pictures.push_back(p);
    } else if (verb == "button") {
      Button b;
      std::istringstream x(name);
      if (pictures.empty() || !(x >> b.x) || !(words >> b.icon >> b.caption))
        Fail(where(), "button X ICON CAPTION after a picture");
      pictures.back().buttons.push_back(b);
    } else {
      Fail(where(), "unknown line \"" + verb + "\"");
    }
  }

  std::ostringstream out;
  out << "// Made by tools/tvlpictures from data/toolbar_pictures.txt. Do not edit.\n"
         "#include <array>\n#include <cstdint>\n\n#include \"maps/toolbar_pictures.h\"\n\n"
         "namespace tvl::maps {\n\nnamespace {\n\n";
  std::vector<std::string> names;
  for (const PictureSource& p : pictures) {
    const int w = p.width * 8;
    std::vector<int> raster(static_cast<size_t>(w * p.height), kBackground);
    auto paint = [&](int x, int y, int colour) {
      if (x >= 0 && y >= 0 && x < w && y < p.height)
        raster[static_cast<size_t>(y * w + x)] = colour;
    };
    for (const Button& b : p.buttons) {
      const std::string at = p.name + " " + b.caption;
      if (b.x < 0 || b.x + kFaceWidth > w) Fail(at, "the button does not fit the picture");
      const auto icon = icons.find(b.icon);
      if (icon == icons.end()) Fail(at, "no icon " + b.icon);
      for (int y = 0; y < kFaceHeight; ++y)
        for (int x = 0; x < kFaceWidth; ++x) paint(b.x + x, kFaceTop + y, kFaceColour);
      for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
          paint(b.x + kIconLeft + x, kFaceTop + kIconTop + y,
                ColourOf(icon->second[static_cast<size_t>(y)][static_cast<size_t>(x)], at));
      const int caption_width = static_cast<int>(b.caption.size()) * (kGlyphWidth + 1) - 1;
      if (caption_width > kFaceWidth) Fail(at, "the caption is wider than the button");
      int cx = b.x + (kFaceWidth - caption_width + 1) / 2;
      for (char c : b.caption) {
        const auto glyph = glyphs.find(std::string(1, c));
        if (glyph == glyphs.end()) Fail(at, std::string("no glyph ") + c);
        for (int y = 0; y < kGlyphHeight; ++y)
          for (int x = 0; x < kGlyphWidth; ++x)
            if (glyph->second[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#')
              paint(cx + x, kCaptionTop + y, kCaptionColour);
        cx += kGlyphWidth + 1;
      }
    }
    std::vector<uint8_t> blocks;
    for (int plane = 0; plane < 3; ++plane) {
      std::vector<uint8_t> bytes(static_cast<size_t>(p.width * p.height), 0);
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < w; ++x)
          if ((raster[static_cast<size_t>(y * w + x)] >> plane) & 1)
            bytes[static_cast<size_t>(y * p.width + x / 8)] |=
                static_cast<uint8_t>(0x80 >> (x % 8));
      const std::vector<uint8_t> block =
          tvl::maps::EncodePictureBlock(bytes, p.top, p.left, p.height, p.width);
      blocks.insert(blocks.end(), block.begin(), block.end());
    }
    std::string id = "k";
    bool upper = true;
    for (char c : p.name) {
      if (c == '-') {
        upper = true;
        continue;
      }
      id += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
    names.push_back(id);
    out << "// " << p.name << ": byte columns " << p.left << " to " << p.left + p.width - 1
        << ", rows " << p.top << " to " << p.top + p.height - 1 << "\n";
    out << "constexpr std::array<uint8_t, " << blocks.size() << "> " << id << "Data{{";
    for (size_t i = 0; i < blocks.size(); ++i)
      out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(blocks[i]) << ",";
    out << "\n}};\n\n";
  }
  out << "}  // namespace\n\nstd::span<const uint8_t> BuiltInPicture(Picture picture) {\n"
         "  switch (picture) {\n";
  const char* const kEnum[] = {"kToolbar", "kReset", "kCity", "kLineMode"};
  for (const char* e : kEnum) {
    bool found = false;
    for (const std::string& n : names) found |= n == e;
    if (!found) Fail(argv[1], std::string("no picture for ") + e);
    out << "    case Picture::" << e << ":\n      return " << e << "Data;\n";
  }
  out << "  }\n  return {};\n}\n\n}  // namespace tvl::maps\n";

  // Written beside the target and renamed over it, so an interrupted build leaves no half file.
  const std::string tmp = std::string(argv[2]) + ".new";
  {
    std::ofstream f(tmp, std::ios::binary);
    f << out.str();
    if (!f) Fail(tmp, "cannot write");
  }
  if (std::rename(tmp.c_str(), argv[2]) != 0) Fail(argv[2], "cannot rename");
  return 0;
}
