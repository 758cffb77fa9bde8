// The records that the build made with vk2mpack compress, record and embed from three source
// files, compiled in: each is intact and decodes to its file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "archives.h"
#include "codec/decoder_testing.h"
#include "support/block_checksum.h"

namespace {

using decoder_testing::decode;

class EmbeddedRecords : public decoder_testing::DecoderTest {};

// A missing file reads as empty, so the comparison fails rather than the test crashing.
std::vector<uint8_t> sourceFile(const char* relative) {
  const std::string path = std::string(EMBED_SOURCE_DIR) + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Each record is checked for its leading byte, its checksum and what it decodes to.
TEST_F(EmbeddedRecords, HoldIntactStreamsOfTheirFiles) {
  const struct {
    const uint8_t* record;
    uint32_t length;
    const char* input;
  } archives[] = {
      {archiveRecord0, archiveStreamLength0, "tools/vk2mpack/command_table.cpp"},
      {archiveRecord1, archiveStreamLength1, "tools/vk2mpack/bundle_builder.cpp"},
      {archiveRecord2, archiveStreamLength2, "tools/vk2mpack/archive_record.h"},
  };
  for (const auto& archive : archives) {
    SCOPED_TRACE(archive.input);
    EXPECT_EQ(archive.record[0], 0x00);
    // The stream starts after the five-byte prefix of the 0x00 byte and four checksum bytes.
    const uint32_t sum = BlockChecksum(archive.record + 5, archive.length);
    // Rebuilds the checksum from the lowest byte up. The cast makes the shift by 24 happen in
    // uint32_t, since a uint8_t would otherwise be promoted to int.
    EXPECT_EQ(archive.record[1] | archive.record[2] << 8 | archive.record[3] << 16 |
                  static_cast<uint32_t>(archive.record[4]) << 24,
              sum);
    // Only the stream is decoded, and the output must equal the source file byte for byte.
    const auto outcome = decode(std::vector<uint8_t>(archive.record + 5,
                                                     archive.record + 5 + archive.length));
    ASSERT_TRUE(outcome.output.has_value()) << describe(outcome);
    EXPECT_EQ(*outcome.output, sourceFile(archive.input));
  }
}

}  // namespace
