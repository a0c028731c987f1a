/*
 * Turns a map definition into a map file. The steps are: validate, build the trailer, prepare the
 * frame, choose the outline detail, fetch the outlines, render the image, build the file, and
 * check that every plane block fits the decoding buffer. OutlineLibrary loads the outlines for
 * each detail once and shares them between threads. MakeMaps hands definitions to worker threads
 * and reports each result through a callback under a lock.
 */
#include "maps/maker/map_maker.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "maps/map_file.h"
#include "maps/map_writer.h"

namespace tvl::maps::maker {

namespace {

// The file bytes are stored and ok is set only when both the build and the fit check pass. On
// failure the rendered image is still returned, together with the error.
MadeMap Finish(MadeMap made, MapFrame& frame, const Geography& geography) {
  made.image = RenderMap(frame, geography);
  BuildResult built = BuildMapFile(PlanesOf(made.image), made.trailer);
  if (built.status != MapStatus::kOk) {
    made.error = std::string("cannot build the map file: ") + MapStatusText(built.status);
    return made;
  }
  // The resolution code comes from the frame size: 800 wide gives 2, 480 tall gives 1, and
  // anything else gives 0.
  const int resolution = frame.width == 800 ? 2 : frame.height == 480 ? 1 : 0;
  made.error = CheckPlaneBlocksFit(built.bytes, resolution);
  if (!made.error.empty()) return made;
  made.file = std::move(built.bytes);
  made.ok = true;
  return made;
}

}  // namespace

// The plane blocks are walked in order, each starting where the previous one's records end. The
// first block that fails to read within the buffer limit stops the walk.
std::string CheckPlaneBlocksFit(std::span<const uint8_t> file, int resolution) {
  const size_t limit = kDecodingBufferSize[static_cast<size_t>(std::clamp(resolution, 0, 2))];
  size_t offset = 0;
  for (int k = 0; k < kPlaneCount; ++k) {
    const PlaneBlockResult block = ReadPlaneBlock(file, offset, limit);
    if (block.status != MapStatus::kOk) {
      return "plane " + std::to_string(k) + " does not fit the clock's decoding buffer of " +
             std::to_string(limit) + " bytes: " + MapStatusText(block.status);
    }
    offset += block.block.records * kRecordSize;
  }
  return {};
}

const Geography* OutlineLibrary::Get(Detail detail, std::string& error) {
  const bool fine = detail == Detail::kFine;
  // kAuto and kMedium share slot 0; only kFine uses slot 1.
  Slot& slot = slots_[fine ? 1 : 0];
  // call_once runs each slot's loading once, even when threads race for it. A failure is recorded
  // as well, so later calls return the same error without reading again.
  std::call_once(slot.once, [&] {
    const std::string scale = fine ? "10m" : "50m";
    TopologyResult land = ReadTopologyFile(folder_ + "/land-" + scale + ".json");
    if (!land.ok) {
      slot.error = land.error;
      return;
    }
    TopologyResult countries = ReadTopologyFile(folder_ + "/countries-" + scale + ".json");
    if (!countries.ok) {
      slot.error = countries.error;
      return;
    }
    slot.geography = MakeGeography(land.topology, "land", countries.topology, "countries");
    // Without land rings nothing could be filled, so an empty land object counts as a failed load.
    if (slot.geography.land_rings.empty()) {
      slot.error = folder_ + "/land-" + scale + ".json: no land polygons in object \"land\"";
      return;
    }
    slot.ok = true;
  });
  if (!slot.ok) {
    error = slot.error;
    return nullptr;
  }
  return &slot.geography;
}

MadeMap MakeMap(const MapDefinition& definition, OutlineLibrary& library) {
  MadeMap made;
  made.error = ValidateMapDefinition(definition);
  if (!made.error.empty()) return made;
  made.trailer = MakeTrailer(definition);
  MapFrame frame = PrepareMap(made.trailer, definition.resolution);
  made.detail = NeededDetail(definition, frame);
  const Geography* geography = library.Get(made.detail, made.error);
  if (geography == nullptr) return made;
  return Finish(std::move(made), frame, *geography);
}

MadeMap MakeMap(const MapDefinition& definition, const Geography& geography) {
  MadeMap made;
  made.error = ValidateMapDefinition(definition);
  if (!made.error.empty()) return made;
  made.trailer = MakeTrailer(definition);
  MapFrame frame = PrepareMap(made.trailer, definition.resolution);
  made.detail = NeededDetail(definition, frame);
  return Finish(std::move(made), frame, geography);
}

void MakeMaps(const std::vector<MapDefinition>& definitions, OutlineLibrary& library, int jobs,
              const MapDone& done) {
  std::atomic<size_t> next{0};
  std::mutex done_lock;
  auto work = [&] {
    // fetch_add gives each index to exactly one thread, and a thread stops at the first index past
    // the end.
    for (size_t k; (k = next.fetch_add(1)) < definitions.size();) {
      const auto t0 = std::chrono::steady_clock::now();
      MadeMap made = MakeMap(definitions[k], library);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      // The callback runs under the lock, so it never runs on two threads at once. The timing is
      // taken before the lock and does not include the wait.
      std::lock_guard<std::mutex> lock(done_lock);
      done(definitions[k], made, ms);
    }
  };
  // The job count is clamped to between 1 and the number of definitions. The calling thread is one
  // of the workers: jobs = 8 with 3 definitions starts 2 extra threads.
  const int threads_wanted =
      std::clamp(jobs, 1, static_cast<int>(std::max<size_t>(1, definitions.size())));
  std::vector<std::thread> threads;
  for (int j = 1; j < threads_wanted; ++j) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
}

}  // namespace tvl::maps::maker
