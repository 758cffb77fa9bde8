// Test support for the decoder: a fresh decoder in a folder of its own (the trace files go to
// the current folder), streams built with the stream writer, and decoding as the extraction
// does it, with fatal stops caught.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "codec/bit_reader.h"
#include "codec/decode_stream.h"
#include "codec/stream_checksum.h"
#include "codec/stream_writer.h"
#include "codec/symbol_decoder.h"
#include "codec/trace.h"
#include "support/fatal_stop_testing.h"
#include "support/memory.h"

namespace decoder_testing {

struct Outcome {
  std::optional<std::vector<uint8_t>> output;  // the buffer handed out, if any
  std::optional<FatalStopped> fatal;           // the fatal stop, if decoding ended in one

  bool isNone() const { return !output && !fatal; }
};

inline bool operator==(const Outcome& a, const Outcome& b) {
  if (a.output != b.output || a.fatal.has_value() != b.fatal.has_value()) return false;
  return !a.fatal || (a.fatal->status == b.fatal->status && a.fatal->reason == b.fatal->reason);
}

inline std::string describe(const Outcome& o) {
  if (o.fatal) return "fatal stop " + std::to_string(o.fatal->status) + " \"" + o.fatal->reason + "\"";
  if (o.output) return "output of " + std::to_string(o.output->size()) + " bytes";
  return "none";
}

// Decodes one stream as the extraction does: "dekom.tmp" opened for appending around the call.
// The decoder's buffer is released afterwards (the program itself never frees it; the run-time
// heap is the C heap here), so that long randomized runs stay small.
inline Outcome decode(const std::vector<uint8_t>& stream) {
  Outcome outcome;
  ThrowOnFatalStop throwOnFatalStop;
  traceState.traceStream = rtl::fileOpen("dekom.tmp", "at");
  decoderOutput.output = nullptr;
  try {
    // An empty vector still passes a present input: a stream of length 0.
    static const uint8_t kNothing = 0;
    uint8_t* result = decodeStream(stream.empty() ? &kNothing : stream.data(),
                                   static_cast<uint32_t>(stream.size()));
    if (result) outcome.output = std::vector<uint8_t>(result, result + decodedLength());
  } catch (const FatalStopped& stop) {
    outcome.fatal = stop;
  }
  if (traceState.traceStream) rtl::fileClose(traceState.traceStream);
  traceState.traceStream = nullptr;
  std::free(decoderOutput.output);
  decoderOutput.output = nullptr;
  return outcome;
}

// The bytes of a file in the current folder; empty when it does not exist.
inline std::string readFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<uint8_t> bytesOf(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A complete code over all 260 symbols: 252 of length 8 and 8 of length 9.
inline SymbolLengths allSymbols() {
  SymbolLengths lengths;
  for (unsigned s = 0; s < format::kSymbolCount; ++s) lengths[s] = s < 252 ? 8 : 9;
  return lengths;
}

// A stream whose header announces `output` (its checksum and length), with the code lengths
// `lengths` and the symbols written by body.
inline std::vector<uint8_t> buildStream(const SymbolLengths& lengths, const std::vector<uint8_t>& output,
                                        const std::function<void(StreamWriter&)>& body,
                                        const MatchHistory& history = MatchHistory{}) {
  StreamWriter w(history);
  w.writeHeader(StreamChecksum(output.data(), static_cast<uint32_t>(output.size())),
                static_cast<uint32_t>(output.size()));
  w.writeCodeLengths(lengths);
  body(w);
  return w.finish();
}

// Every test starts with the decoder as at process start, in an empty folder of its own.
class DecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDecoderState();
    resetWorkingMemory();
    decoderSettings = DecoderSettings{};
    previous_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("vk2m_codec_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
               std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
    resetDecoderState();
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

}  // namespace decoder_testing
