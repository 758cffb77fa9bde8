// Decoding throughput (MB/s of output) of the installer's decoder once the trace cap is reached,
// beside zlib's inflate on a deflate stream of the same data, and their ratio.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "codec/decode_stream.h"
#include "codec/trace.h"
#include "tools/greedy/greedy_compressor.h"
#include "tools/greedy/sample_data.h"

namespace {

constexpr size_t kDataSize = 8 << 20;

struct Corpus {
  std::vector<uint8_t> data = sampleData(kDataSize, 2024);
  std::vector<uint8_t> stream = greedyCompress(data.data(), static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> deflated = deflate(data);

  static std::vector<uint8_t> deflate(const std::vector<uint8_t>& data) {
    uLongf size = compressBound(data.size());
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), data.size(), Z_DEFAULT_COMPRESSION) != Z_OK) std::abort();
    out.resize(size);
    return out;
  }
};

const Corpus& corpus() {
  static const Corpus c;
  return c;
}

// state.range(0): 1 with the lookup tables (what the installer runs after the cap), 0 walking
// the tree bit by bit (for comparison).
void BM_DecodeStream(benchmark::State& state) {
  const Corpus& c = corpus();
  traceState.traceCount = kTraceRecordCap;  // no trace record can be written any more
  decoderSettings.tableDrivenPath = state.range(0) != 0;
  for (auto _ : state) {
    uint8_t* out = decodeStream(c.stream.data(), static_cast<uint32_t>(c.stream.size()));
    if (!out || decodedLength() != c.data.size()) {
      state.SkipWithError("decoding failed");
      break;
    }
    benchmark::DoNotOptimize(out);
    std::free(out);  // the program keeps its buffers; the benchmark must not pile them up
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.data.size()));
  state.counters["ratio"] = static_cast<double>(c.data.size()) / static_cast<double>(c.stream.size());
}
BENCHMARK(BM_DecodeStream)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ZlibInflate(benchmark::State& state) {
  const Corpus& c = corpus();
  std::vector<uint8_t> out(c.data.size());
  for (auto _ : state) {
    uLongf size = out.size();
    if (uncompress(out.data(), &size, c.deflated.data(), c.deflated.size()) != Z_OK || size != c.data.size()) {
      state.SkipWithError("inflate failed");
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.data.size()));
  state.counters["ratio"] = static_cast<double>(c.data.size()) / static_cast<double>(c.deflated.size());
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The console output, plus the throughput of each benchmark for the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end()) bytesPerSecond[run.benchmark_name()] = it->second;
    }
  }
  std::map<std::string, double> bytesPerSecond;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The decoder writes kodetre.tmp and kodetx.tmp into the current folder: use a scratch one.
  std::filesystem::path scratch = std::filesystem::temp_directory_path() / "vk2m_bench_decoder";
  std::filesystem::create_directories(scratch);
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(scratch);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(scratch);

  double ours = reporter.bytesPerSecond["BM_DecodeStream/1/min_time:2.000"];
  double zlib = reporter.bytesPerSecond["BM_ZlibInflate/min_time:2.000"];
  const Corpus& c = corpus();
  std::printf("data %zu bytes; stream %zu bytes (%.2f:1); deflate %zu bytes (%.2f:1)\n", c.data.size(),
              c.stream.size(), double(c.data.size()) / c.stream.size(), c.deflated.size(),
              double(c.data.size()) / c.deflated.size());
  if (ours > 0 && zlib > 0)
    std::printf("decoder %.0f MB/s, zlib inflate %.0f MB/s: ratio %.2f\n", ours / 1e6, zlib / 1e6, ours / zlib);
  benchmark::Shutdown();
  return 0;
}
