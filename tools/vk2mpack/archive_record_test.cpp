/*
 * Checks the archive record and embed helpers: archiveRecord puts a 0x00 byte and the stream's
 * BlockChecksum, least significant byte first, in front of the stream, and recordProblem names
 * what keeps bytes from being a valid record. embedHeader and embedSource write the C++ text that
 * carries the records into the image. Each test builds its input from known bytes and then
 * searches the result for the expected substrings.
 */
#include "tools/vk2mpack/archive_record.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ArchiveRecord, PrefixIsZeroThenTheChecksumLeastSignificantByteFirst) {
  // BlockChecksum("abc") is 0x5E90D14A.
  const std::vector<uint8_t> record = archiveRecord({'a', 'b', 'c'});
  // The five-byte prefix is 0x00 followed by 4A D1 90 5E, the checksum's bytes from the lowest up;
  // the stream follows unchanged.
  EXPECT_EQ(record, (std::vector<uint8_t>{0x00, 0x4A, 0xD1, 0x90, 0x5E, 'a', 'b', 'c'}));
  EXPECT_EQ(recordProblem(record), "");
}

TEST(ArchiveRecord, ProblemsOfFilesThatAreNoRecords) {
  const std::vector<uint8_t> stream = {1, 2, 3, 4, 5, 6};
  const std::vector<uint8_t> good = archiveRecord(stream);
  std::vector<uint8_t> leadingOne = good;
  leadingOne.at(0) = 0x01;
  std::vector<uint8_t> otherStream = stream;
  otherStream.at(5) = 7;
  std::vector<uint8_t> changedStream = archiveRecord(otherStream);
  // The good record's prefix now stands in front of the altered stream, so the leading byte and
  // the length are still valid. Only the checksum comparison can catch this record.
  std::copy_n(good.begin(), kRecordPrefix, changedStream.begin());
  std::vector<uint8_t> reversedChecksum = good;
  // Swapping bytes 1 with 4 and 2 with 3 writes the same checksum most significant byte first, and
  // such a record must not pass.
  std::swap(reversedChecksum[1], reversedChecksum[4]);
  std::swap(reversedChecksum[2], reversedChecksum[3]);
  // Four bytes cannot hold the 0x00 byte and a four-byte checksum.
  EXPECT_NE(recordProblem({0, 1, 2, 3}).find("shorter"), std::string::npos);
  EXPECT_NE(recordProblem(leadingOne).find("0x00"), std::string::npos);
  EXPECT_NE(recordProblem(changedStream).find("checksum"), std::string::npos);
  EXPECT_NE(recordProblem(reversedChecksum).find("checksum"), std::string::npos);
}

TEST(EmbedHeader, LengthsAndPayloadSizeInKilobytes) {
  const std::string header = embedHeader({94971, 642170, 249006});
  EXPECT_NE(header.find("constexpr uint32_t archiveStreamLength0 = 94971;"), std::string::npos);
  EXPECT_NE(header.find("constexpr uint32_t archiveStreamLength1 = 642170;"), std::string::npos);
  EXPECT_NE(header.find("constexpr uint32_t archiveStreamLength2 = 249006;"), std::string::npos);
  // 986,147 bytes: 963 kB with the fraction dropped.
  EXPECT_NE(header.find("constexpr uint32_t payloadSizeKb = 963;"), std::string::npos);
  EXPECT_NE(header.find("extern const uint8_t archiveRecord2[];"), std::string::npos);
}

TEST(EmbedSource, EveryByteInOrder) {
  const std::vector<uint8_t> a = {0, 255, 7};
  const std::vector<uint8_t> b(30, 9);
  const std::vector<uint8_t> c = {128};
  const std::string source = embedSource("gen/archives.h", {&a, &b, &c});
  EXPECT_NE(source.find("#include \"gen/archives.h\""), std::string::npos);
  EXPECT_NE(source.find("const uint8_t archiveRecord0[3] = {\n0,255,7,\n};"), std::string::npos);
  EXPECT_NE(source.find("const uint8_t archiveRecord1[30] = {"), std::string::npos);
  EXPECT_NE(source.find("const uint8_t archiveRecord2[1] = {\n128,\n};"), std::string::npos);
}

}  // namespace
