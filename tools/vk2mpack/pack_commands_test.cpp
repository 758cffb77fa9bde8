// The commands compress, record, bundle and embed as the build runs them: outputs on success,
// and on bad arguments or files one line on the error stream, status 2 and no output at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "codec/decoder_testing.h"
#include "tools/greedy/sample_data.h"
#include "tools/vk2mpack/archive_record.h"
#include "tools/vk2mpack/commands.h"

namespace {

using decoder_testing::bytesOf;
using decoder_testing::decode;
using decoder_testing::readFile;

// Uses the decoder-test fixture; every file here is made and checked by a relative name in the
// current folder.
class PackCommands : public decoder_testing::DecoderTest {};

// Write errors are not checked; a failed write would show up later as a wrong read or a failing
// command.
void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// Runs a command the way main does after the tool name: args[0] picks the command and the rest
// become its argv. An unknown name gives -1, kept apart from the failure status 2. args is taken
// by value so data() gives writable char pointers, which stay valid for the call.
int run(std::vector<std::string> args) {
  const PackCommand* command = findPackCommand(args.at(0).c_str());
  if (!command) return -1;
  std::vector<char*> argv;
  for (size_t i = 1; i < args.size(); ++i) argv.push_back(args[i].data());
  return command->run(static_cast<int>(argv.size()), argv.data());
}

// Every file in the current folder.
std::vector<std::string> folderFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted so that two listings compare equal whatever order the iterator gives; only the top
  // level is listed.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(PackCommands, CompressRecordBundleAndEmbed) {
  const std::vector<uint8_t> text = sampleData(40000, 9);
  writeFile("text.h", text);
  writeFile("b.txt", bytesOf("abc"));
  std::filesystem::create_directory("docs");
  writeFile("docs/with space.doc", bytesOf("<doc>"));
  // Each manifest line is NAME DATE PATH, the path being the rest of the line with its space.
  // B.TXT's dashed date must come out as the same number given for TEXT.H.
  writeFile("files.lst", bytesOf("TEXT.H 22583 text.h\nB.TXT 2024-01-23 b.txt\n"
                                 "DOC.DOC 1 docs/with space.doc\n"));

  ASSERT_EQ(run({"bundle", "bundle.bin", "files.lst"}), 0);
  // For each entry its name, date number and byte length (40000, 3 and 5 here), then a single '<',
  // then the contents back to back in manifest order.
  std::vector<uint8_t> bundle = bytesOf("TEXT.H 22583 40000 B.TXT 22583 3 DOC.DOC 1 5 <");
  bundle.insert(bundle.end(), text.begin(), text.end());
  bundle.insert(bundle.end(), {'a', 'b', 'c', '<', 'd', 'o', 'c', '>'});
  EXPECT_EQ(bytesOf(readFile("bundle.bin")), bundle);

  // Each level must decode back to the bundle exactly; stream.bin is left holding the level 3
  // stream for the record and embed steps.
  for (const char* level : {"1", "2", "3"}) {
    ASSERT_EQ(run({"compress", "bundle.bin", "stream.bin", "--level", level}), 0);
    const auto outcome = decode(bytesOf(readFile("stream.bin")));
    ASSERT_TRUE(outcome.output.has_value()) << describe(outcome);
    EXPECT_EQ(*outcome.output, bundle);
  }
  // Options may come before the two paths as well as after them.
  ASSERT_EQ(run({"compress", "--level", "1", "b.txt", "b.vk"}), 0);  // options anywhere

  ASSERT_EQ(run({"record", "stream.bin", "record0.bin"}), 0);
  // record must write exactly what archiveRecord gives for the stream file.
  EXPECT_EQ(bytesOf(readFile("record0.bin")), archiveRecord(bytesOf(readFile("stream.bin"))));
  ASSERT_EQ(run({"record", "b.vk", "record1.bin"}), 0);

  std::filesystem::create_directory("gen");
  // Embed fails with status 2 while the header's folder is absent; it does not create the folder.
  ASSERT_EQ(run({"embed", "gen/archives.cpp", "gen/include/archives.h", "record0.bin",
                 "record1.bin", "record0.bin"}), 2);  // gen/include is missing
  std::filesystem::create_directory("gen/include");
  ASSERT_EQ(run({"embed", "gen/archives.cpp", "gen/include/archives.h", "record0.bin",
                 "record1.bin", "record0.bin"}), 0);
  // The source includes the header by its path relative to the source's own folder.
  EXPECT_NE(readFile("gen/archives.cpp").find("#include \"include/archives.h\""),
            std::string::npos);
  // record0.bin is given third, so the stream length numbered 2, counting from 0, must equal
  // stream.bin's size.
  const uint32_t length0 = static_cast<uint32_t>(std::filesystem::file_size("stream.bin"));
  EXPECT_NE(readFile("gen/include/archives.h")
                .find("archiveStreamLength2 = " + std::to_string(length0) + ";"),
            std::string::npos);
}

TEST_F(PackCommands, FailuresGiveOneLineStatusTwoAndNoOutput) {
  writeFile("in.bin", bytesOf("some bytes"));
  writeFile("empty.bin", {});
  writeFile("good.lst", bytesOf("A in.bin\n"));  // no date
  writeFile("badname.lst", bytesOf("A<B 1 in.bin\n"));
  writeFile("missing.lst", bytesOf("A 1 in.bin\nB 1 nowhere.bin\n"));
  writeFile("rec.bin", archiveRecord(bytesOf("some bytes")));
  std::filesystem::create_directory("folder");
  // Taken once all inputs exist, so every failing case must leave the folder exactly as it was.
  const std::vector<std::string> before = folderFiles();
  // Each case pairs arguments with a piece of the expected message. For embed, two record files
  // are a usage error while three go on to be checked, and the first one not starting with 0x00 is
  // named.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"compress"}, "usage: vk2mpack compress"},
      {{"compress", "in.bin"}, "usage: vk2mpack compress"},
      {{"compress", "in.bin", "out", "extra"}, "usage: vk2mpack compress"},
      {{"compress", "in.bin", "out", "--level"}, "--level takes 1, 2 or 3"},
      {{"compress", "in.bin", "out", "--level", "4"}, "--level takes 1, 2 or 3, not \"4\""},
      {{"compress", "in.bin", "out", "--fast"}, "unknown option --fast"},
      {{"compress", "nowhere.bin", "out"}, "cannot read nowhere.bin: No such file"},
      {{"compress", "folder", "out"}, "cannot read folder: it is a folder"},
      {{"compress", "in.bin", "nofolder/out"}, "cannot create nofolder/out"},
      {{"record", "in.bin"}, "usage: vk2mpack record"},
      {{"record", "empty.bin", "out"}, "empty.bin is empty"},
      {{"record", "nowhere.bin", "out"}, "cannot read nowhere.bin"},
      {{"bundle", "out"}, "usage: vk2mpack bundle"},
      {{"bundle", "out", "nowhere.lst"}, "cannot read nowhere.lst"},
      {{"bundle", "out", "good.lst"}, "good.lst: manifest line 1: expected NAME DATE PATH"},
      {{"bundle", "out", "badname.lst"}, "manifest line 1: name \"A<B\" holds \"<\""},
      {{"bundle", "out", "missing.lst"}, "manifest line 2: cannot read nowhere.bin"},
      {{"embed", "out.cpp", "out.h", "rec.bin", "rec.bin"}, "usage: vk2mpack embed"},
      {{"embed", "out.cpp", "out.h", "rec.bin", "rec.bin", "in.bin"},
       "in.bin does not start with the byte 0x00"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    const int status = run(c.args);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << c.args[0] << " " << c.message;
    // rfind at position 0 checks that the message begins with the tool's prefix.
    EXPECT_EQ(said.rfind("vk2mpack: ", 0), 0u) << said;
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    // Exactly one newline, so the whole message is one line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // Catches both a written output and a temporary left behind by a failed write.
    EXPECT_EQ(folderFiles(), before) << said;  // neither an output nor a temporary file
  }
}

TEST(PackHelp, ShowsEveryCommandWithItsUsage) {
  const std::string help = packHelpText();
  // Every table entry must appear in the help as it does in the usage list main prints.
  for (const PackCommand* c = kPackCommands; c->name; ++c) {
    EXPECT_NE(help.find("vk2mpack " + std::string(c->name) + " " + c->usage + "\n"),
              std::string::npos)
        << c->name;
  }
  EXPECT_NE(help.find("NAME DATE PATH"), std::string::npos);
}

}  // namespace
