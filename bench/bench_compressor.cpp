// Speed of vk2mpack's compressor on 15 MB of header-like sample data: the fast level in MB/s
// (goal: 20 MB/s or more) and the strongest level in seconds (goal: under 30 s), with the
// compression ratio of each level.
#include <benchmark/benchmark.h>

#include <vector>

#include "tools/compressor/compress.h"
#include "tools/greedy/sample_data.h"

namespace {

constexpr size_t kDataSize = 15000000;

const std::vector<uint8_t>& sample() {
  static const std::vector<uint8_t> data = sampleData(kDataSize, 15);
  return data;
}

void BM_Compress(benchmark::State& state) {
  const std::vector<uint8_t>& data = sample();
  const int level = static_cast<int>(state.range(0));
  size_t compressed = 0;
  for (auto _ : state) {
    compressed = compress(data.data(), static_cast<uint32_t>(data.size()), level).size();
    benchmark::DoNotOptimize(compressed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
  state.counters["ratio"] = static_cast<double>(data.size()) / static_cast<double>(compressed);
}
BENCHMARK(BM_Compress)->Arg(kFastestLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Compress)->Arg(2)->Arg(kStrongestLevel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
