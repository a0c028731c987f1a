// Complete map files: written by the writer, read back by the reader, in all three
// resolutions, and damaged in the ways real files get damaged.

#include "maps/map_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "maps/map_info_lines.h"
#include "maps/map_reader.h"

namespace tvl::maps {
namespace {

// A picture with large empty and full areas, some texture and a few stray bytes, as a
// rendered map has.
PlaneImages SamplePicture(int resolution, unsigned seed) {
  // Bands of 997 bytes cycle through five kinds, shifted by the plane index so the planes differ.
  // For example, byte 2000 of plane 1 is in band (2 + 1) % 5 = 3, so it keeps what BlankPlanes
  // gave it; bands 3 and 4 are never written.
  PlaneImages planes = BlankPlanes(resolution);
  std::mt19937 random(seed);
  for (size_t k = 0; k < planes.size(); ++k) {
    auto& plane = planes[k];
    // Plane 3 is left as BlankPlanes made it, which the check on nonzero_codes[3] in the
    // round-trip test relies on.
    if (k == 3) continue;  // the shading plane stays clear
    for (size_t i = 0; i < plane.size(); ++i) {
      const size_t band = (i / 997 + k) % 5;
      if (band == 0) plane[i] = 0xFF;
      // Only the low byte of each draw is kept; the fixed seed makes every run build the same
      // picture.
      if (band == 1) plane[i] = static_cast<uint8_t>(random());
      if (band == 2 && i % 13 == 0) plane[i] = 0x81;
    }
  }
  return planes;
}

MapTrailer SampleTrailer() {
  MapTrailer t;
  t.projection_name.set("EQAZ");
  SetBounds(t, {90, -90, -180, 180});
  t.first_projection_parameter.set("52.5");
  t.second_projection_parameter.set("13.4");
  SetEquiAzimuthalPixels(t, {320, 175, 310, 170});
  t.resolution_tag.set("!0");
  SetTitle(t, "Berlin azimuthal");
  return t;
}

TEST(MapFile, RoundTripInEveryResolution) {
  for (int resolution = 0; resolution < 3; ++resolution) {
    // Each resolution gets its own seed (11, 12 or 13), so the three pictures differ.
    const PlaneImages planes = SamplePicture(resolution, 11u + static_cast<unsigned>(resolution));
    const MapTrailer trailer = SampleTrailer();
    const BuildResult built = BuildMapFile(planes, trailer);
    ASSERT_EQ(built.status, MapStatus::kOk) << resolution;
    EXPECT_EQ(built.bytes.size() % kRecordSize, 0u);
    EXPECT_EQ(NativeResolution(FirstWord(built.bytes)), resolution);

    // An undamaged file must read the same whether the trailer is taken after the plane blocks or
    // from the last record.
    for (TrailerSource source : {TrailerSource::kAfterPlanes, TrailerSource::kLastRecord}) {
      const MapFileContents read = ReadMapFile(built.bytes, source);
      EXPECT_EQ(read.status, MapStatus::kOk);
      EXPECT_EQ(read.native_resolution, resolution);
      EXPECT_EQ(read.planes, planes);
      ASSERT_TRUE(read.has_trailer);
      // Comparing the serialized forms checks every trailer field as the writer stores it.
      EXPECT_EQ(SerializeTrailer(read.trailer), SerializeTrailer(trailer));
      EXPECT_EQ(read.nonzero_codes[3], 0u);
      EXPECT_GT(read.nonzero_codes[0], 0u);
      // Each plane's size word must be the fixed plane size of the resolution the file was written
      // in.
      for (uint16_t size : read.plane_sizes) EXPECT_EQ(size, kPlaneSize[resolution]);
    }
  }
}

TEST(MapFile, InformationLinesSurviveTheRoundTrip) {
  PlaneImages planes = SamplePicture(0, 3);
  // The lines go into plane 3 before building, so they have to pass through the writer's encoding
  // and the reader's decoding; only the first two are checked.
  WriteInfoLines(planes[3], {"Berlin", "DL", "", ""});
  const BuildResult built = BuildMapFile(planes, SampleTrailer());
  const MapFileContents read = ReadMapFile(built.bytes);
  const auto lines = ReadInfoLines(read.planes[3]);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ((*lines)[0], "Berlin");
  EXPECT_EQ((*lines)[1], "DL");
}

TEST(MapFile, WriterRefusesPlanesNoReaderKnows) {
  PlaneImages odd = BlankPlanes(0);
  // 38400 bytes and the 1000-byte planes below are not sizes of any resolution, so the writer
  // refuses them before encoding.
  odd[2].resize(38400);
  EXPECT_EQ(BuildMapFile(odd, SampleTrailer()).status, MapStatus::kBadPlaneSize);
  PlaneImages small;
  for (auto& p : small) p.assign(1000, 0);
  EXPECT_EQ(BuildMapFile(small, SampleTrailer()).status, MapStatus::kBadPlaneSize);

  PlaneImages noisy = BlankPlanes(2);
  // Alternating 0x42 and 0x00 bytes leave no runs to shorten, and the writer reports the encoded
  // plane as too large.
  for (size_t i = 0; i < noisy[1].size(); ++i) noisy[1][i] = (i % 2) ? 0x42 : 0x00;
  EXPECT_EQ(BuildMapFile(noisy, SampleTrailer()).status, MapStatus::kPlaneTooLarge);
}

TEST(MapFile, FileNames) {
  EXPECT_EQ(MapFileName(12), "Map12.EGA");
  EXPECT_EQ(MapFileName(1), "Map1.EGA");
  EXPECT_EQ(MapFileName(65500), "Map65500.EGA");
}

TEST(MapFile, WriteReplacesTheFileAndLeavesNothingBehind) {
  // The process id keeps concurrent test runs from sharing the directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tvl_map_writer_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "Map7.EGA").string();
  {
    // A file already at the path must be replaced, not appended to.
    std::ofstream old(path);
    old << "old contents";
  }
  const PlaneImages planes = SamplePicture(1, 5);
  ASSERT_EQ(WriteMapFile(path, planes, SampleTrailer()), MapStatus::kOk);
  const auto bytes = ReadFileBytes(path);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(ReadMapFile(*bytes).planes, planes);
  // Exactly one entry left in the directory: writing leaves no extra file beside the map.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                          std::filesystem::directory_iterator()),
            1);
  // A parent directory that does not exist makes the write fail with a status.
  EXPECT_EQ(WriteMapFile((dir / "missing" / "Map8.EGA").string(), planes, SampleTrailer()),
            MapStatus::kWriteFailed);
  EXPECT_FALSE(ReadFileBytes((dir / "nothing.ega").string()).has_value());
  std::filesystem::remove_all(dir);
}

struct Damage {
  const char* name;
  void (*apply)(std::vector<uint8_t>& file);
  MapStatus status;
  bool has_trailer;
};

// Stores the word low byte first, at offset and offset + 1.
void SetWord(std::vector<uint8_t>& file, size_t offset, uint16_t value) {
  file[offset] = static_cast<uint8_t>(value);
  file[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Offset of plane block k of a file written by the writer.
size_t BlockOffset(const std::vector<uint8_t>& file, int k) {
  size_t offset = 0;
  // Walks from the start, adding each earlier block's record count times kRecordSize. For k = 2
  // the offset is (records of block 0 + records of block 1) * kRecordSize.
  for (int i = 0; i < k; ++i) offset += ReadPlaneBlock(file, offset).block.records * kRecordSize;
  return offset;
}

TEST(MapFile, DamagedFilesAreReportedNeverOverrun) {
  const Damage damages[] = {
      {"cut in plane 2", [](auto& f) { f.resize(BlockOffset(f, 2) + 64); }, MapStatus::kShortFile,
       false},
      {"cut inside a block", [](auto& f) { f.resize(BlockOffset(f, 1) + 2 * kRecordSize); },
       MapStatus::kShortFile, false},
      {"no trailer", [](auto& f) { f.resize(f.size() - kRecordSize); }, MapStatus::kShortFile,
       false},
      {"block length past the end", [](auto& f) { SetWord(f, BlockOffset(f, 3) + 2, 65535); },
       MapStatus::kShortFile, false},
      // The loader's way then takes the block's second record as the trailer.
      {"block length zero", [](auto& f) { SetWord(f, BlockOffset(f, 3) + 2, 0); },
       MapStatus::kCodeTooShort, true},
      {"plane size word huge", [](auto& f) { SetWord(f, BlockOffset(f, 1), 65535); },
       MapStatus::kOk, true},
      {"count past the plane",
       [](auto& f) {
         // Make plane 3's last code a long run.
         const PlaneBlock b = ReadPlaneBlock(f, BlockOffset(f, 3)).block;
         // The block's last byte becomes 255, so the final code asks for more bytes than the plane
         // has left.
         f[b.offset + b.block_length - 1] = 255;
       },
       MapStatus::kOk, true},
      {"empty file", [](auto& f) { f.clear(); }, MapStatus::kShortFile, false},
      {"one byte", [](auto& f) { f.resize(1); }, MapStatus::kShortFile, false},
  };
  // Every damage starts from the same resolution-0 file.
  const BuildResult built = BuildMapFile(SamplePicture(0, 9), SampleTrailer());
  for (const Damage& d : damages) {
    // Each case damages its own copy, so earlier damage never carries into later cases.
    std::vector<uint8_t> file = built.bytes;
    d.apply(file);
    const MapFileContents read = ReadMapFile(file);
    EXPECT_EQ(read.status, d.status) << d.name;
    EXPECT_EQ(read.has_trailer, d.has_trailer) << d.name;
    // Even when reading stops early or a size word claims 65535, every plane keeps 28000 bytes, so
    // damage never resizes the output.
    for (const auto& plane : read.planes) EXPECT_EQ(plane.size(), 28000u) << d.name;
  }
}

}  // namespace
}  // namespace tvl::maps
