/*
 * Runs the decompress command inside this process on stream files written to the current folder.
 * Each test checks the outputs, the exit status, and how many decoder summaries kodetx.tmp
 * gathers. The streams come from the greedy compressor, or are built with StreamScript for the
 * zero-length and failing cases.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "codec/decoder_testing.h"
#include "codec/stream_script.h"
#include "tools/greedy/greedy_compressor.h"
#include "tools/greedy/sample_data.h"
#include "tools/vk2mpack/commands.h"

namespace {

using namespace decoder_testing;

class Decompress : public DecoderTest {};

void writeFile(const char* name, const std::vector<uint8_t>& bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// args is taken by value, so the strings that argv points into live until runDecompress returns.
int run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return runDecompress(static_cast<int>(argv.size()), argv.data());
}

// Counts the "FERDIG" markers in kodetx.tmp; the tests expect one for each stream the decoder
// reached.
size_t summaries() {
  std::string text = readFile("kodetx.tmp");
  size_t n = 0;
  for (size_t at = text.find("FERDIG"); at != std::string::npos; at = text.find("FERDIG", at + 1)) ++n;
  return n;
}

TEST_F(Decompress, DecodesEveryStreamInOrder) {
  std::vector<uint8_t> a = sampleData(30000, 1), b = sampleData(20000, 2);
  writeFile("a.vk", greedyCompress(a.data(), static_cast<uint32_t>(a.size())));
  writeFile("b.vk", greedyCompress(b.data(), static_cast<uint32_t>(b.size())));
  writeFile("zero.vk", StreamScript(noCodes()).declaredLength(0).stream());
  EXPECT_EQ(run({"a.vk", "a.out", "b.vk", "b.out", "zero.vk", "zero.out"}), 0);
  EXPECT_EQ(bytesOf(readFile("a.out")), a);
  EXPECT_EQ(bytesOf(readFile("b.out")), b);
  EXPECT_TRUE(std::filesystem::exists("zero.out"));  // a declared length of 0: an empty OUT
  EXPECT_EQ(std::filesystem::file_size("zero.out"), 0u);
  // There is one marker per stream, since the trace file collects all three runs of the single
  // process.
  EXPECT_EQ(summaries(), 3u);
  EXPECT_GT(std::filesystem::file_size("dekom.tmp"), 0u);
}

TEST_F(Decompress, StopsAtTheFirstStreamWithoutOutput) {
  std::vector<uint8_t> a = sampleData(1000, 3);
  writeFile("good.vk", greedyCompress(a.data(), static_cast<uint32_t>(a.size())));
  // This stream stores checksum 1 for its literals. The decoder gives no output for it, so the run
  // stops with status 2 before the third pair.
  writeFile("bad.vk", StreamScript(allSymbols()).literals("abc").storedChecksum(1).stream());
  EXPECT_EQ(run({"good.vk", "good.out", "bad.vk", "bad.out", "good.vk", "again.out"}), 2);
  EXPECT_TRUE(std::filesystem::exists("good.out"));
  EXPECT_FALSE(std::filesystem::exists("bad.out"));
  EXPECT_FALSE(std::filesystem::exists("again.out"));
  // The good stream and the failing one each leave a marker; the third stream is never decoded.
  EXPECT_EQ(summaries(), 2u);
}

TEST_F(Decompress, ArgumentsAndFilesThatCannotBeUsed) {
  EXPECT_EQ(run({}), 2);
  EXPECT_EQ(run({"only-in.vk"}), 2);
  EXPECT_EQ(run({"missing.vk", "missing.out"}), 2);
  EXPECT_FALSE(std::filesystem::exists("missing.out"));
  EXPECT_NE(findPackCommand("decompress"), nullptr);
  EXPECT_EQ(findPackCommand("inflate"), nullptr);
}

TEST_F(Decompress, DecoderFaultsEndTheProcessWithStatusOne) {
  writeFile("empty.vk", {});  // a stream of length 0: too short
  // EXPECT_EXIT runs the call in a child process, since a decoder fault ends the process with
  // status 1.
  EXPECT_EXIT(run({"empty.vk", "empty.out"}), ::testing::ExitedWithCode(1), "");
  writeFile("underflow.vk",
            StreamScript(allSymbols()).literals("ab").tab(0, 0, 2, 3).declaredLength(4).stream());
  EXPECT_EXIT(run({"underflow.vk", "underflow.out"}), ::testing::ExitedWithCode(1), "");
  EXPECT_FALSE(std::filesystem::exists("empty.out"));
  EXPECT_FALSE(std::filesystem::exists("underflow.out"));
}

}  // namespace
