/*
 * Reads a whole map file into memory. The first word gives the native resolution, which sizes four
 * blank planes. The plane blocks are then read and decoded in order, each starting where the
 * previous block's records end. Finally the trailer is parsed either right after the last block or
 * from the file's last record.
 */
#include "maps/map_reader.h"

namespace tvl::maps {

MapFileContents ReadMapFile(std::span<const uint8_t> file, TrailerSource source) {
  MapFileContents contents;
  contents.native_resolution = NativeResolution(FirstWord(file));
  contents.planes = BlankPlanes(contents.native_resolution);
  auto note = [&contents](MapStatus status) {
    // Only the first problem is kept; later ones leave the status alone.
    if (contents.status == MapStatus::kOk) contents.status = status;
  };

  size_t offset = 0;
  bool planes_complete = true;
  for (int k = 0; k < kPlaneCount; ++k) {
    const PlaneBlockResult read = ReadPlaneBlock(file, offset);
    if (read.status != MapStatus::kOk) {
      note(read.status);
      planes_complete = false;
      // An unreadable block ends the loop, and the remaining planes stay blank.
      break;
    }
    const size_t index = static_cast<size_t>(k);
    contents.plane_sizes[index] = read.block.plane_size;
    const DecodeResult decoded = DecodePlane(read.block, contents.planes[index]);
    contents.nonzero_codes[index] = decoded.nonzero_codes;
    // A decode problem is recorded, but the offset still advances, so the next block is read.
    if (decoded.status != MapStatus::kOk) note(decoded.status);
    offset += read.block.records * kRecordSize;
  }

  TrailerLocation location;
  if (source == TrailerSource::kLastRecord) {
    location = TrailerLastRecord(file);
  } else if (planes_complete) {
    location.offset = offset;
  } else {
    // The after-planes position is unknown when a block failed, so no trailer is read.
    location.status = MapStatus::kShortFile;
  }
  if (location.status == MapStatus::kOk) {
    if (auto trailer = ParseTrailerAt(file, location.offset)) {
      contents.trailer = *trailer;
      contents.has_trailer = true;
    } else {
      // A file too short for the trailer at that offset counts as a short file.
      note(MapStatus::kShortFile);
    }
  }
  return contents;
}

}  // namespace tvl::maps
