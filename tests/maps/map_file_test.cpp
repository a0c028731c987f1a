// Plane blocks: the run-length encoder and decoder, block reading and the two ways of
// finding the trailer.

#include "maps/map_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace tvl::maps {
namespace {

// Checks the plane-block codec. EncodePlane turns a plane image into a block: a four-byte header
// (plane size, then block length, both little-endian), then run-length code, then zero padding to
// whole records. In the code, 0x00 and 0xFF are markers each followed by a count, and every other
// byte is a literal. DecodePlane turns code back into a plane, and the run table feeds each
// encoded image back through it, so both directions are held to the same cases. ReadPlaneBlock
// reads one block out of a file. The trailer record is found either by walking past the plane
// blocks or by taking the last whole record.
std::vector<uint8_t> Repeat(uint8_t value, size_t n) {
  return std::vector<uint8_t>(n, value);
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The code bytes of an encoded block (without header and padding).
std::vector<uint8_t> CodeOf(const EncodeResult& encoded) {
  // Skips the 4 header bytes and stops at block_length, so the zero padding up to the record
  // boundary is left out.
  return {encoded.block.begin() + 4, encoded.block.begin() + encoded.block_length};
}

TEST(EncodePlane, AllZeroEgaPlaneIsTwoRecords) {
  // 28000 zeros split into 109 runs of 255 (27795 bytes) and one run of 205. The 110 marker/count
  // pairs are 220 code bytes; with the 4-byte header that makes 224, padded to two 128-byte
  // records.
  const EncodeResult encoded = EncodePlane(Repeat(0, 28000));
  ASSERT_EQ(encoded.status, MapStatus::kOk);
  EXPECT_EQ(encoded.block_length, 224);
  ASSERT_EQ(encoded.block.size(), 256u);
  // Bytes 0-1 hold the plane size and bytes 2-3 the block length, low byte first.
  EXPECT_EQ(encoded.block[0], 28000 & 0xFF);
  EXPECT_EQ(encoded.block[1], 28000 >> 8);
  EXPECT_EQ(encoded.block[2], 224);
  EXPECT_EQ(encoded.block[3], 0);
  for (size_t i = 0; i < 109; ++i) {
    EXPECT_EQ(encoded.block[4 + 2 * i], 0x00);
    EXPECT_EQ(encoded.block[5 + 2 * i], 255);
  }
  // The 110th pair carries the remaining 205 zeros.
  EXPECT_EQ(encoded.block[222], 0x00);
  EXPECT_EQ(encoded.block[223], 205);
  // Everything between block_length and the end of the last record is padding and must be zero.
  for (size_t i = 224; i < 256; ++i) EXPECT_EQ(encoded.block[i], 0) << i;
}

struct RunCase {
  const char* name;
  std::vector<uint8_t> image;
  std::vector<uint8_t> code;
};

TEST(EncodePlane, RunSplittingTable) {
  // Runs of 0x00 or 0xFF are capped at 255 per pair, so 511 becomes 255 + 255 + 1, while repeated
  // literals such as 7, 7, 7 are never run-coded.
  const RunCase cases[] = {
      {"single zero", {0x00}, {0x00, 1}},
      {"run of 255", Repeat(0x00, 255), {0x00, 255}},
      {"run of 256", Repeat(0x00, 256), {0x00, 255, 0x00, 1}},
      {"run of 510", Repeat(0xFF, 510), {0xFF, 255, 0xFF, 255}},
      {"run of 511", Repeat(0xFF, 511), {0xFF, 255, 0xFF, 255, 0xFF, 1}},
      {"literal repeats stay literal", {7, 7, 7}, {7, 7, 7}},
      {"zero then ff", {0x00, 0x00, 0xFF}, {0x00, 2, 0xFF, 1}},
      {"literal breaks a run", {0xFF, 0x12, 0xFF}, {0xFF, 1, 0x12, 0xFF, 1}},
      {"mixed", {0x80, 0x00, 0x00, 0x00, 0x01}, {0x80, 0x00, 3, 0x01}},
      {"empty image", {}, {}},
  };
  for (const RunCase& c : cases) {
    const EncodeResult encoded = EncodePlane(c.image);
    ASSERT_EQ(encoded.status, MapStatus::kOk) << c.name;
    EXPECT_EQ(CodeOf(encoded), c.code) << c.name;
    EXPECT_EQ(encoded.block_length, 4 + c.code.size()) << c.name;
    EXPECT_EQ(encoded.block.size() % kRecordSize, 0u) << c.name;
    // The size word in the header must equal the image length, even for the empty image.
    EXPECT_EQ(encoded.block[0] | (encoded.block[1] << 8), static_cast<int>(c.image.size()));
    // And back.
    std::vector<uint8_t> decoded(c.image.size(), 0x5A);
    // The target was prefilled with 0x5A, so any byte DecodePlane fails to write shows up as a
    // mismatch.
    const DecodeResult result = DecodePlane(c.code, static_cast<uint16_t>(c.image.size()), decoded);
    EXPECT_EQ(result.status, MapStatus::kOk) << c.name;
    EXPECT_EQ(decoded, c.image) << c.name;
  }
}

TEST(EncodePlane, WorstCaseFitsOnlyWhereTheLengthWordAllows) {
  std::vector<uint8_t> alternating(28000);
  // Alternating 0x00/0x55 is the worst case: each zero costs a marker plus a count of 1, and each
  // 0x55 a literal, so 3 code bytes per pair.
  for (size_t i = 0; i < alternating.size(); ++i) alternating[i] = (i % 2) ? 0x55 : 0x00;
  const EncodeResult ega = EncodePlane(alternating);
  ASSERT_EQ(ega.status, MapStatus::kOk);
  // 14000 pairs give 42000 code bytes plus 4, which still fits the 16-bit length word.
  EXPECT_EQ(ega.block_length, 4 + 14000 * 3);

  std::vector<uint8_t> svga(60000);
  for (size_t i = 0; i < svga.size(); ++i) svga[i] = (i % 2) ? 0x55 : 0x00;
  // 30000 pairs would need 90004 bytes, above 65535, so the encoder refuses and returns no block.
  const EncodeResult too_big = EncodePlane(svga);
  EXPECT_EQ(too_big.status, MapStatus::kPlaneTooLarge);
  EXPECT_TRUE(too_big.block.empty());
}

TEST(DecodePlane, CountZeroProducesNothing) {
  // A count of 0 after either marker writes nothing, so only the literal and the final run of two
  // fill the three bytes.
  const std::vector<uint8_t> code{0x00, 0, 0x05, 0xFF, 0, 0xFF, 2};
  std::vector<uint8_t> plane(3, 0x77);
  const DecodeResult result = DecodePlane(code, 3, plane);
  EXPECT_EQ(result.status, MapStatus::kOk);
  EXPECT_EQ(result.produced, 3u);
  EXPECT_EQ(plane, (std::vector<uint8_t>{0x05, 0xFF, 0xFF}));
  // Literal 0x05 and the two 0xFF markers; the 0x00 marker and the counts do not count.
  EXPECT_EQ(result.nonzero_codes, 3u);
}

TEST(DecodePlane, NonZeroCodeCountTable) {
  struct Case {
    std::vector<uint8_t> image;
    size_t nonzero;
  };
  // Counts follow from the encoder's splitting: 600 zeros, one 0xFF and 10 zeros give three zero
  // pairs, one 0xFF pair and one zero pair, hence 1. The values 1, 0, 2 give two literals. 600
  // bytes of 0xFF give runs of 255, 255 and 90, hence 3 markers.
  const Case cases[] = {
      {Repeat(0x00, 28000), 0},
      {Concat({Repeat(0x00, 600), {0xFF}, Repeat(0x00, 10)}), 1},
      {{0x01, 0x00, 0x02}, 2},
      {Repeat(0xFF, 600), 3},
  };
  for (const Case& c : cases) {
    const EncodeResult encoded = EncodePlane(c.image);
    std::vector<uint8_t> plane(c.image.size());
    const DecodeResult result =
        DecodePlane(CodeOf(encoded), static_cast<uint16_t>(c.image.size()), plane);
    EXPECT_EQ(result.nonzero_codes, c.nonzero);
    EXPECT_EQ(plane, c.image);
  }
}

TEST(DecodePlane, RunPastThePlaneSizeStopsAtTheSize) {
  // The run of 200 is cut after 9 bytes because the plane size of 10 is reached, the literal 0x22
  // is never written, and the status stays kOk.
  const std::vector<uint8_t> code{0x11, 0xFF, 200, 0x22};
  std::vector<uint8_t> plane(12, 0xAA);
  const DecodeResult result = DecodePlane(code, 10, plane);
  EXPECT_EQ(result.status, MapStatus::kOk);
  EXPECT_EQ(result.produced, 10u);
  EXPECT_EQ(plane[0], 0x11);
  for (size_t i = 1; i < 10; ++i) EXPECT_EQ(plane[i], 0xFF);
  EXPECT_EQ(plane[10], 0xAA);  // bytes past the plane size are untouched
  EXPECT_EQ(plane[11], 0xAA);
}

TEST(DecodePlane, PlaneSizeAboveTheDestinationFillsOnlyTheDestination) {
  const std::vector<uint8_t> code{0x00, 255, 0x00, 255, 0x33};
  std::vector<uint8_t> plane(100);  // exact size: the sanitizer catches any overrun
  // A plane size of 65535 asks for far more than the 100-byte span. The first run of 255 already
  // reaches the span's end, where decoding stops.
  const DecodeResult result = DecodePlane(code, 65535, plane);
  EXPECT_EQ(result.status, MapStatus::kOk);
  EXPECT_EQ(result.produced, 100u);
}

TEST(DecodePlane, CodeEndingEarlyIsReported) {
  struct Case {
    std::vector<uint8_t> code;
    size_t produced;
  };
  // Each code runs out before 8 bytes are produced. A 0x00 marker with no count byte writes
  // nothing, so only the literal before it counts.
  const Case cases[] = {
      {{}, 0},
      {{0x01, 0x02}, 2},
      {{0x01, 0x00}, 1},  // a marker without its count
      {{0xFF, 3}, 3},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> plane(8, 0xEE);
    const DecodeResult result = DecodePlane(c.code, 8, plane);
    EXPECT_EQ(result.status, MapStatus::kCodeTooShort);
    EXPECT_EQ(result.produced, c.produced);
    // Bytes from produced onward must keep the 0xEE fill.
    for (size_t i = c.produced; i < plane.size(); ++i) EXPECT_EQ(plane[i], 0xEE);
  }
}

TEST(NativeResolution, OnlyTheFirstWordDecides) {
  // Only the exact sizes 28000, 38400 and 60000 select 0, 1 and 2; any other value, including 0,
  // falls back to 0.
  EXPECT_EQ(NativeResolution(28000), 0);
  EXPECT_EQ(NativeResolution(38400), 1);
  EXPECT_EQ(NativeResolution(60000), 2);
  EXPECT_EQ(NativeResolution(0), 0);
  EXPECT_EQ(NativeResolution(12345), 0);
  // FirstWord reads two bytes low first: 0x60 + 0xEA * 256 = 60000. With fewer than two bytes it
  // returns 0.
  EXPECT_EQ(FirstWord(std::vector<uint8_t>{0x60, 0xEA, 0x21}), 60000);
  EXPECT_EQ(FirstWord(std::vector<uint8_t>{0x60}), 0);
}

// A file made of blocks with given lengths, each block's first record holding S and L.
std::vector<uint8_t> FileWithBlock(uint16_t plane_size, uint16_t length, size_t records) {
  // Only the first record gets the header; the rest stays zero, which is enough for ReadPlaneBlock
  // to measure lengths.
  std::vector<uint8_t> file(records * kRecordSize, 0);
  file[0] = static_cast<uint8_t>(plane_size);
  file[1] = static_cast<uint8_t>(plane_size >> 8);
  file[2] = static_cast<uint8_t>(length);
  file[3] = static_cast<uint8_t>(length >> 8);
  return file;
}

TEST(ReadPlaneBlock, RecordsAndLimits) {
  struct Case {
    const char* name;
    uint16_t length;
    size_t file_records;
    size_t extra_bytes;
    size_t max_length;
    MapStatus status;
    size_t records;
    size_t code_size;
  };
  // records is block_length rounded up to 128-byte records, with a minimum of one, and code is
  // block_length minus the 4-byte header. For example, 129 gives 2 records and 125 code bytes, and
  // 27999 gives 219 and 27995. The length and record count are reported even on failure, while
  // code stays empty.
  const Case cases[] = {
      {"L 0", 0, 1, 0, 65535, MapStatus::kOk, 1, 0},
      {"L 3", 3, 1, 0, 65535, MapStatus::kOk, 1, 0},
      {"L 4", 4, 1, 0, 65535, MapStatus::kOk, 1, 0},
      {"L 128", 128, 1, 0, 65535, MapStatus::kOk, 1, 124},
      {"L 129 needs two", 129, 1, 0, 65535, MapStatus::kShortFile, 2, 0},
      {"L 129", 129, 2, 0, 65535, MapStatus::kOk, 2, 125},
      {"partial record does not count", 129, 1, 127, 65535, MapStatus::kShortFile, 2, 0},
      {"L past end", 65535, 3, 0, 65535, MapStatus::kShortFile, 512, 0},
      {"L above buffer", 28100, 300, 0, 27999, MapStatus::kBlockTooLarge, 220, 0},
      {"L at buffer", 27999, 300, 0, 27999, MapStatus::kOk, 219, 27995},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> file = FileWithBlock(28000, c.length, c.file_records);
    // extra_bytes adds a partial record, which does not count toward the records available.
    file.resize(file.size() + c.extra_bytes, 0);
    const PlaneBlockResult result = ReadPlaneBlock(file, 0, c.max_length);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.block.block_length, c.length) << c.name;
    EXPECT_EQ(result.block.records, c.records) << c.name;
    EXPECT_EQ(result.block.code.size(), c.code_size) << c.name;
  }
}

TEST(ReadPlaneBlock, FileShorterThanARecord) {
  std::vector<uint8_t> file(127, 0);
  EXPECT_EQ(ReadPlaneBlock(file, 0).status, MapStatus::kShortFile);
  EXPECT_EQ(ReadPlaneBlock(std::vector<uint8_t>{}, 0).status, MapStatus::kShortFile);
  std::vector<uint8_t> one(128, 0);
  // An offset at or past the end of the data leaves no whole record to read.
  EXPECT_EQ(ReadPlaneBlock(one, 128).status, MapStatus::kShortFile);
  EXPECT_EQ(ReadPlaneBlock(one, 4096).status, MapStatus::kShortFile);
}

TEST(TrailerLocation, BothWaysAgreeOnAWellFormedFileOnly) {
  std::vector<uint8_t> file;
  for (int k = 0; k < 4; ++k) {
    // Planes 0, 1 and 3 are zeros in 256-byte blocks. Plane 2 uses the literal 0x0F, so its code
    // is 28000 bytes; its block is still padded to whole records.
    const auto block = EncodePlane(Repeat(static_cast<uint8_t>(k == 2 ? 0x0F : 0), 28000)).block;
    file.insert(file.end(), block.begin(), block.end());
  }
  const size_t planes_end = file.size();
  // One record of 0x41 stands after the four blocks as the trailer.
  file.resize(planes_end + kRecordSize, 0x41);

  EXPECT_EQ(TrailerAfterPlanes(file).offset, planes_end);
  EXPECT_EQ(TrailerLastRecord(file).offset, planes_end);

  // A partial record at the end is not a record.
  file.resize(file.size() + 100, 0);
  EXPECT_EQ(TrailerLastRecord(file).offset, planes_end);

  // A record behind the trailer: the loader still finds the trailer after the planes, the
  // other readers take the extra record.
  file.resize(planes_end + 2 * kRecordSize, 0);
  EXPECT_EQ(TrailerAfterPlanes(file).offset, planes_end);
  // Walking the blocks still lands on planes_end, while the last-record rule moves one record
  // later.
  EXPECT_EQ(TrailerLastRecord(file).offset, planes_end + kRecordSize);

  // No trailer at all.
  file.resize(planes_end);
  EXPECT_EQ(TrailerAfterPlanes(file).status, MapStatus::kShortFile);
  // Without a trailer, the last-record rule takes the last record of plane 3, while walking the
  // blocks finds nothing after them.
  EXPECT_EQ(TrailerLastRecord(file).offset, planes_end - kRecordSize);
  EXPECT_EQ(TrailerLastRecord(std::vector<uint8_t>(127)).status, MapStatus::kShortFile);
}

}  // namespace
}  // namespace tvl::maps
