// Fuzz entry for the map file readers: any byte string goes through block reading,
// decoding, both trailer locations, the trailer's field readers and the information lines.
// The bounded driver in map_file_fuzz_test.cpp calls it; with clang it also builds as a
// libFuzzer target (TVL_FUZZ=ON, scripts/fuzz).

#include <cstddef>
#include <cstdint>
#include <span>

#include "maps/map_decoder.h"
#include "maps/map_info_lines.h"
#include "maps/map_reader.h"
#include "maps/map_trailer.h"
#include "video/state.h"

namespace tvl::maps {

// `frame_buffer` is the video memory the loader's decoding writes. Returns a checksum of what was
// read so that nothing is optimised away.
size_t FuzzMapFile(std::span<const uint8_t> file, video::State& frame_buffer) {
  size_t sum = 0;
  for (TrailerSource source : {TrailerSource::kAfterPlanes, TrailerSource::kLastRecord}) {
    const MapFileContents contents = ReadMapFile(file, source);
    sum += static_cast<size_t>(contents.status) + contents.planes[0].size();
    if (const auto lines = ReadInfoLines(contents.planes[3])) sum += (*lines)[0].size();
    if (!contents.has_trailer) continue;
    const MapTrailer& t = contents.trailer;
    const MapBounds b = ReadBounds(t);
    sum += static_cast<size_t>(b.north == b.south);
    sum += LoaderTitle(t).size() + JoinedTitle(t).size();
    const std::string tag = ResolutionTag(t);
    sum +=
        tag.size() + static_cast<size_t>(NeedsVga(tag)) + static_cast<size_t>(ColourSetLetter(tag));
    const EquiAzimuthalPixels p = ReadEquiAzimuthalPixels(t);
    sum += static_cast<size_t>(p.x + p.ry);
    if (const auto c = ReadGlobeCentre(t)) sum += static_cast<size_t>(c->x);
    sum += ReadMargins(t).east + static_cast<size_t>(ProjectionCode(t));
    sum += static_cast<size_t>(NumberField(t.globe_size_factor) != 0);
  }
  // Blocks read with one of the loader's buffer limits (which one depends on the length, so
  // that every limit is met without tripling the work of each input).
  const uint16_t limit = kDecodingBufferSize[file.size() % kDecodingBufferSize.size()];
  static std::vector<uint8_t> plane(kPlaneSize[0]);
  size_t offset = 0;
  for (int k = 0; k < kPlaneCount; ++k) {
    const PlaneBlockResult read = ReadPlaneBlock(file, offset, limit);
    if (read.status != MapStatus::kOk) break;
    std::fill(plane.begin(), plane.end(), 0);
    sum += DecodePlane(read.block, plane).nonzero_codes;
    offset += read.block.records * kRecordSize;
  }
  // The loader's way: straight into the frame buffer, then widened and stretched.
  const int native = NativeResolution(FirstWord(file));
  const PictureResult picture = DecodeMapPicture(frame_buffer, file, native, 65535);
  sum += static_cast<size_t>(picture.status);
  if (picture.status == MapStatus::kOk && native < 2) {
    WidenPicture(frame_buffer, kResolutionHeight[static_cast<size_t>(native)],
                 picture.plane_has_bits);
    StretchPicture(frame_buffer, kResolutionHeight[static_cast<size_t>(native)], 600, 100);
    sum += frame_buffer.planes[0][59999];
  }
  return sum;
}

}  // namespace tvl::maps

#ifdef TVL_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tvl::video::State frame_buffer;  // one frame buffer for the whole run
  tvl::maps::FuzzMapFile({data, size}, frame_buffer);
  return 0;
}
#endif
