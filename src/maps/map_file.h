#pragma once
// The map file: four run-length coded plane blocks followed by one 128-byte trailer record.
//
// Data flow: file bytes -> ReadPlaneBlock (one block, bounds-checked against the file)
// -> DecodePlane (run-length codes -> plane image); the reverse is EncodePlane (plane image ->
// block bytes, padded to whole records). Everything here works on byte buffers and never
// reads past the buffer it is given nor writes past the plane it fills, whatever the
// file's words say. Shared by the clock, stepmaps, resdrop and the map maker.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tvl::maps {

inline constexpr size_t kRecordSize = 128;
inline constexpr int kPlaneCount = 4;

// Resolution codes 0 EGA, 1 VGA, 2 SVGA (also the display states).
inline constexpr std::array<int, 3> kResolutionWidth{640, 640, 800};
inline constexpr std::array<int, 3> kResolutionHeight{350, 480, 600};
inline constexpr std::array<int, 3> kRowBytes{80, 80, 100};
inline constexpr std::array<uint16_t, 3> kPlaneSize{28000, 38400, 60000};

// Size of the map decoding buffer made for each display class (0 EGA, 1 VGA, 2 SVGA); a
// plane block longer than the buffer cannot be loaded (error 203).
inline constexpr std::array<uint16_t, 3> kDecodingBufferSize{27999, 46399, 59999};

// The native resolution of a map from its first word (the plane size of plane 0):
// 38400 -> 1 (VGA), 60000 -> 2 (SVGA), anything else -> 0 (EGA).
int NativeResolution(uint16_t first_word);

// The first word of a file (0 when the file is shorter than two bytes).
uint16_t FirstWord(std::span<const uint8_t> file);

// Number of whole 128-byte records in a file; a partial record at the end does not count.
size_t RecordCount(std::span<const uint8_t> file);

enum class MapStatus : uint8_t {
  kOk = 0,
  kShortFile,      // a record the file should hold is missing (read past the end)
  kBlockTooLarge,  // block length above the caller's limit
  kCodeTooShort,   // the run-length code ended before the plane was complete
  kPlaneTooLarge,  // an encoded block would not fit the 16-bit block length
  kBadPlaneSize,   // plane sizes that no writer produces (writer only)
  kWriteFailed,    // the file could not be written
};

// The text of a status, for reports of the tools.
const char* MapStatusText(MapStatus status);

// One plane block located inside a file.
struct PlaneBlock {
  uint16_t plane_size = 0;    // S: bytes of the decoded plane image
  uint16_t block_length = 0;  // L: header and code bytes
  size_t offset = 0;          // byte offset of the block in the file (a record boundary)
  size_t records = 0;         // records the block occupies: 1 + (L - 1) div 128
  // The run-length code: bytes 4..L-1 of the block.
  std::span<const uint8_t> code;
};

// Records a block of length L occupies (at least one, even for L = 0).
size_t BlockRecords(uint16_t block_length);

// Reads the plane block starting at `offset` (a record boundary). The first record must be
// in the file; then (L - 1) div 128 more records. `max_length` is the caller's buffer limit
// (kBlockTooLarge when L exceeds it).
struct PlaneBlockResult {
  MapStatus status = MapStatus::kOk;
  PlaneBlock block;
};
PlaneBlockResult ReadPlaneBlock(std::span<const uint8_t> file, size_t offset,
                                size_t max_length = 65535);

// Decodes run-length code into `plane`. Codes are read until `plane_size` bytes are produced
// or the code ends; output beyond plane.size() is dropped (never written), so a plane size
// word larger than the destination decodes only what fits. Bytes of `plane` beyond what was
// produced are left untouched.
struct DecodeResult {
  MapStatus status = MapStatus::kOk;  // kCodeTooShort when the code ended early
  size_t produced = 0;                // plane bytes written
  size_t nonzero_codes = 0;           // code bytes other than 0x00 (literals and 0xFF markers)
};
DecodeResult DecodePlane(std::span<const uint8_t> code, uint16_t plane_size,
                         std::span<uint8_t> plane);
inline DecodeResult DecodePlane(const PlaneBlock& block, std::span<uint8_t> plane) {
  return DecodePlane(block.code, block.plane_size, plane);
}

// Encodes a plane image (at most 65535 bytes) as a complete block: the header words
// (plane size, block length), the run-length code, zero padding to whole records. Runs of
// 0x00 and 0xFF are split at 255; all other bytes are stored literally. kPlaneTooLarge when
// the block length would exceed 65535.
struct EncodeResult {
  MapStatus status = MapStatus::kOk;
  std::vector<uint8_t> block;  // (L + 127) div 128 records
  uint16_t block_length = 0;   // L
};
EncodeResult EncodePlane(std::span<const uint8_t> plane);

// Where the trailer lies: the record after the fourth plane block (the loader's way) or the
// last record of the file (the index builder's, stepmaps' and resdrop's way).
struct TrailerLocation {
  MapStatus status = MapStatus::kOk;
  size_t offset = 0;
};
TrailerLocation TrailerAfterPlanes(std::span<const uint8_t> file);
TrailerLocation TrailerLastRecord(std::span<const uint8_t> file);

// Reads a whole file into memory; nullopt when there is no such file. A name that is not a
// regular file (a FIFO, a device, a directory), a file above platform::kMaxDataFileBytes
// and a read error stop the program with 100 "Disk read error".
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);

// Writes a file safely: the bytes go to a new file beside it which then replaces `path`.
bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace tvl::maps
