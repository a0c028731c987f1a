#include "maps/picture_block.h"

namespace tvl::maps {

namespace {

constexpr uint8_t kSetSkipBase = 0xC0;

uint16_t Word(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// The items of a block before they are grouped under flag bytes.
struct Item {
  bool literal;
  uint8_t byte;
};

// A skip of `n` bytes: a new skip base when the one in force cannot reach n.
void AddSkip(std::vector<Item>& items, int& base, int n) {
  if (n - base < 0 || n - base > 63) {
    base = n > 63 ? ((n - 63 + 31) / 32) * 32 : 0;
    items.push_back({false, kSetSkipBase});
    items.push_back({true, static_cast<uint8_t>(base / 32)});
  }
  items.push_back({false, static_cast<uint8_t>(0x80 | (n - base))});
}

}  // namespace

size_t DecodePictureBlock(std::span<const uint8_t> block, std::span<uint8_t> plane, size_t start,
                          int row_extra) {
  if (block.size() < 4) return 0;
  const size_t span = Word(block, 0);
  const size_t length = Word(block, 2);
  if (length < 4 || length > block.size()) return 0;
  const std::span<const uint8_t> codes = block.subspan(4, length - 4);

  size_t in = 0;
  size_t position = 0;  // in the picture's layout
  size_t target = start;
  size_t skip_base = 0;
  uint8_t flags = 0;
  int flag_bits = 0;
  // The next item: its flag bit and byte; false when the codes are used up.
  auto next = [&](bool& literal, uint8_t& byte) {
    if (flag_bits == 0) {
      if (in >= codes.size()) return false;
      flags = codes[in++];
      flag_bits = 8;
    }
    if (in >= codes.size()) return false;
    literal = (flags & 0x80) != 0;
    flags = static_cast<uint8_t>(flags << 1);
    --flag_bits;
    byte = codes[in++];
    return true;
  };
  auto put = [&](uint8_t value) {
    if (target < plane.size()) plane[target] = value;
    ++target;
    ++position;
  };

  bool literal = false;
  uint8_t k = 0;
  while (position < span && next(literal, k)) {
    if (literal) {
      put(k);
    } else if (k < 0x80) {
      const uint8_t value = (k & 0x40) ? 0xFF : 0x00;
      for (int n = (k & 0x3F) + 1; n > 0 && position < span; --n) put(value);
    } else if (k == kSetSkipBase) {
      uint8_t u = 0;
      if (!next(literal, u)) break;
      skip_base = 32u * u;
    } else {
      const size_t n = (k & 0x3Fu) + skip_base;
      position += n;
      target += n + static_cast<size_t>(row_extra);
    }
  }
  return length;
}

std::vector<uint8_t> EncodePictureBlock(std::span<const uint8_t> bytes, int top, int left, int rows,
                                        int cols) {
  std::vector<Item> items;
  int base = 0;
  // Every skip crosses one row boundary, so that it can carry that row's extra bytes: the
  // way down to the first row is one skip per row.
  for (int r = 1; r < top; ++r) AddSkip(items, base, kPictureRowBytes);
  if (top > 0) AddSkip(items, base, kPictureRowBytes + left);
  for (int r = 0; r < rows; ++r) {
    if (r > 0) AddSkip(items, base, kPictureRowBytes - cols);
    const uint8_t* row = bytes.data() + static_cast<size_t>(r) * static_cast<size_t>(cols);
    for (int c = 0; c < cols;) {
      int run = 1;
      while (c + run < cols && run < 64 && row[c + run] == row[c]) ++run;
      if (run >= 2 && (row[c] == 0x00 || row[c] == 0xFF)) {
        items.push_back({false, static_cast<uint8_t>((run - 1) | (row[c] ? 0x40 : 0))});
        c += run;
      } else {
        items.push_back({true, row[c]});
        ++c;
      }
    }
  }
  std::vector<uint8_t> block(4, 0);
  for (size_t i = 0; i < items.size(); i += 8) {
    const size_t flag_at = block.size();
    block.push_back(0);
    for (size_t j = i; j < items.size() && j < i + 8; ++j) {
      if (items[j].literal) block[flag_at] |= static_cast<uint8_t>(0x80 >> (j - i));
      block.push_back(items[j].byte);
    }
  }
  const int span = (top + rows - 1) * kPictureRowBytes + left + cols;
  block[0] = static_cast<uint8_t>(span);
  block[1] = static_cast<uint8_t>(span >> 8);
  block[2] = static_cast<uint8_t>(block.size());
  block[3] = static_cast<uint8_t>(block.size() >> 8);
  return block;
}

}  // namespace tvl::maps
