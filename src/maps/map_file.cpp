/*
 * Reads, decodes, encodes and locates the parts of a map file held as a byte buffer. Sizes are
 * counted in whole 128-byte records, so a partial record at the end of a file is never read.
 * ReadPlaneBlock checks one block's header against the buffer and hands its code span to
 * DecodePlane. TrailerAfterPlanes chains four such reads, advancing by each block's record count,
 * to find the trailer. EncodePlane builds the inverse, a block that DecodePlane reads back to the
 * same plane, and file reading and replacing go to platform and base helpers.
 */
#include "maps/map_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/safe_write.h"
#include "base/stop.h"
#include "platform/files.h"

namespace tvl::maps {

namespace {

// Little-endian: bytes 0x60 0x6D give 0x6D60, which is 28000, the EGA plane size.
uint16_t Word(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Only 0x00 and 0xFF are coded as runs, and the decoder and encoder both use this one test, so
// they stay in step.
bool IsRunByte(uint8_t b) {
  return b == 0x00 || b == 0xFF;
}

}  // namespace

int NativeResolution(uint16_t first_word) {
  if (first_word == kPlaneSize[1]) return 1;
  if (first_word == kPlaneSize[2]) return 2;
  return 0;
}

uint16_t FirstWord(std::span<const uint8_t> file) {
  return file.size() < 2 ? 0 : Word(file, 0);
}

size_t RecordCount(std::span<const uint8_t> file) {
  return file.size() / kRecordSize;
}

const char* MapStatusText(MapStatus status) {
  switch (status) {
    case MapStatus::kOk:
      return "ok";
    case MapStatus::kShortFile:
      return "map file too short";
    case MapStatus::kBlockTooLarge:
      return "plane block larger than the buffer";
    case MapStatus::kCodeTooShort:
      return "plane code ends before the plane is complete";
    case MapStatus::kPlaneTooLarge:
      return "plane code longer than a block can hold";
    case MapStatus::kBadPlaneSize:
      return "plane size is not 28000, 38400 or 60000";
    case MapStatus::kWriteFailed:
      return "map file could not be written";
  }
  return "unknown";
}

size_t BlockRecords(uint16_t block_length) {
  // Ceiling of L/128 with a floor of one record: L 0 to 128 gives 1, L 129 gives 2, and L 60000
  // gives 469.
  return block_length == 0 ? 1 : 1 + (block_length - 1) / kRecordSize;
}

PlaneBlockResult ReadPlaneBlock(std::span<const uint8_t> file, size_t offset, size_t max_length) {
  PlaneBlockResult result;
  const size_t whole = RecordCount(file) * kRecordSize;
  // The block's first record must lie wholly inside the whole records; testing the offset first
  // keeps the subtraction from wrapping.
  if (offset > whole || whole - offset < kRecordSize) {
    result.status = MapStatus::kShortFile;
    return result;
  }
  PlaneBlock& block = result.block;
  block.offset = offset;
  block.plane_size = Word(file, offset);
  block.block_length = Word(file, offset + 2);
  block.records = BlockRecords(block.block_length);
  // The buffer limit is tested before the record count, so an oversized block reports
  // kBlockTooLarge even when the file is also short.
  if (block.block_length > max_length) {
    result.status = MapStatus::kBlockTooLarge;
    return result;
  }
  if (block.records * kRecordSize > whole - offset) {
    result.status = MapStatus::kShortFile;
    return result;
  }
  // Code bytes lie between the header and the block length; a length below 4 has none.
  const size_t code_end = std::max<size_t>(block.block_length, 4);
  // records * 128 is never below L, so this span stays inside the records just checked.
  block.code = file.subspan(offset + 4, code_end - 4);
  return result;
}

DecodeResult DecodePlane(std::span<const uint8_t> code, uint16_t plane_size,
                         std::span<uint8_t> plane) {
  DecodeResult result;
  // A plane size word larger than the destination is cut to the destination; a smaller one leaves
  // the tail of the plane untouched.
  const size_t target = std::min<size_t>(plane_size, plane.size());
  size_t out = 0;
  size_t in = 0;
  while (out < target) {
    // Running out of code before the target, even between a run byte and its count, stops with
    // kCodeTooShort; what was produced stays in the plane.
    if (in >= code.size()) {
      result.status = MapStatus::kCodeTooShort;
      break;
    }
    const uint8_t b = code[in++];
    // Count bytes are consumed below without passing this test, so only literals and 0xFF markers
    // add to nonzero_codes.
    if (b != 0x00) ++result.nonzero_codes;
    if (IsRunByte(b)) {
      if (in >= code.size()) {
        result.status = MapStatus::kCodeTooShort;
        break;
      }
      // The count is cut to the room left, so a run cannot spill past the target, and a count of 0
      // produces nothing. Example: code FF 03 41 with target 10 writes FF FF FF 41, leaves
      // produced at 4 and ends with kCodeTooShort.
      const size_t n = std::min<size_t>(code[in++], target - out);
      std::fill_n(plane.begin() + static_cast<std::ptrdiff_t>(out), n, b);
      out += n;
    } else {
      plane[out++] = b;
    }
  }
  result.produced = out;
  return result;
}

EncodeResult EncodePlane(std::span<const uint8_t> plane) {
  EncodeResult result;
  if (plane.size() > 65535) {
    result.status = MapStatus::kBadPlaneSize;
    return result;
  }
  std::vector<uint8_t>& out = result.block;
  out.reserve(4 + plane.size() / 4);
  // Four placeholder bytes for the header words, filled in once the length is known.
  out.resize(4);
  uint8_t run_value = 0;
  size_t run_length = 0;
  // Emits the pending run as value and count pairs of at most 255: 600 zeros become 00 FF 00 FF 00
  // 5A.
  auto flush = [&] {
    while (run_length > 0) {
      const size_t n = std::min<size_t>(run_length, 255);
      out.push_back(run_value);
      out.push_back(static_cast<uint8_t>(n));
      run_length -= n;
    }
  };
  for (uint8_t b : plane) {
    // Any byte that differs from the pending run ends it, whether a literal or the other run
    // value.
    if (run_length > 0 && b != run_value) flush();
    if (IsRunByte(b)) {
      run_value = b;
      ++run_length;
    } else {
      out.push_back(b);
    }
  }
  flush();
  // Code can outgrow 16 bits: a plane alternating 0x00 with another byte codes each 0x00 as two
  // bytes, so 60000 plane bytes give a 90004-byte block and no block is returned.
  if (out.size() > 65535) {
    result.status = MapStatus::kPlaneTooLarge;
    result.block.clear();
    return result;
  }
  result.block_length = static_cast<uint16_t>(out.size());
  PutWord(out, 0, static_cast<uint16_t>(plane.size()));
  PutWord(out, 2, result.block_length);
  // Padding after L is never read as code, because ReadPlaneBlock's code span ends at L.
  out.resize(BlockRecords(result.block_length) * kRecordSize, 0);
  return result;
}

TrailerLocation TrailerAfterPlanes(std::span<const uint8_t> file) {
  TrailerLocation location;
  size_t offset = 0;
  for (int plane = 0; plane < kPlaneCount; ++plane) {
    // With the default limit of 65535, every 16-bit block length passes, so only a short file
    // stops the walk.
    const PlaneBlockResult read = ReadPlaneBlock(file, offset);
    if (read.status != MapStatus::kOk) {
      location.status = read.status;
      return location;
    }
    offset += read.block.records * kRecordSize;
  }
  // The trailer needs one more whole record after the fourth block.
  if (RecordCount(file) * kRecordSize < offset + kRecordSize) {
    location.status = MapStatus::kShortFile;
    return location;
  }
  location.offset = offset;
  return location;
}

TrailerLocation TrailerLastRecord(std::span<const uint8_t> file) {
  TrailerLocation location;
  const size_t records = RecordCount(file);
  if (records == 0) {
    location.status = MapStatus::kShortFile;
    return location;
  }
  // The partial tail is skipped: a 1000-byte file has 7 whole records, so the trailer is taken at
  // 768.
  location.offset = (records - 1) * kRecordSize;
  return location;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  switch (platform::ReadDataFile(path, platform::kMaxDataFileBytes, bytes)) {
    case platform::DataFileStatus::kOk:
      return bytes;
    case platform::DataFileStatus::kMissing:
      return std::nullopt;
    default:
      base::Stop(100);  // "Disk read error": not a plain file, too large or unreadable
  }
}

bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes) {
  return base::ReplaceFileSafely(path, bytes);
}

}  // namespace tvl::maps
