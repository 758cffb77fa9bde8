#include "support/memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/fatal_stop_testing.h"

namespace {

class WorkingMemory : public ::testing::Test {
 protected:
  void SetUp() override { resetWorkingMemory(); }
  void TearDown() override {
    resetWorkingMemory();
    memoryState.closeRequest = nullptr;
  }
};

bool allZero(const void* block, size_t size) {
  auto* bytes = static_cast<const uint8_t*>(block);
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

TEST_F(WorkingMemory, StringPoolCutsFromTheTopDownwards) {
  auto* first = static_cast<uint8_t*>(stringPoolAlloc(16000));
  ASSERT_NE(first, nullptr);
  uint8_t* chunk = StringPool.chunk;
  EXPECT_EQ(first, chunk + 32768 - 16000);
  auto* second = static_cast<uint8_t*>(stringPoolAlloc(5000));
  EXPECT_EQ(second, first - 5000);
  auto* third = static_cast<uint8_t*>(stringPoolAlloc(250));
  EXPECT_EQ(third, second - 250);
  EXPECT_EQ(StringPool.bytesLeft, 11518u);
  EXPECT_TRUE(allZero(third, 21250));
}

TEST_F(WorkingMemory, NodePoolRoundsToFourBytes) {
  struct Case {
    uint32_t request;
    uint32_t taken;
  };
  const Case cases[] = {{12, 12}, {13, 16}, {1, 4}, {4, 4}, {0, 0}};
  for (const auto& c : cases) {
    ASSERT_NE(nodePoolAlloc(1), nullptr);  // make sure a chunk exists
    uint32_t before = NodePool.bytesLeft;
    auto* block = static_cast<uint8_t*>(nodePoolAlloc(c.request));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(before - NodePool.bytesLeft, c.taken) << c.request;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 4, 0u);
  }
}

TEST_F(WorkingMemory, ChunkBoundaries) {
  // The first request always obtains a chunk.
  ASSERT_NE(stringPoolAlloc(1), nullptr);
  uint8_t* firstChunk = StringPool.chunk;
  // A request that fits exactly leaves 0 bytes; the next one of any size takes a new chunk.
  ASSERT_NE(stringPoolAlloc(StringPool.bytesLeft), nullptr);
  EXPECT_EQ(StringPool.bytesLeft, 0u);
  ASSERT_NE(stringPoolAlloc(1), nullptr);
  EXPECT_NE(StringPool.chunk, firstChunk);
  // A request larger than a chunk gets a chunk of exactly its size, handed out whole.
  auto* big = static_cast<uint8_t*>(nodePoolAlloc(0x40001));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big, NodePool.chunk);
  EXPECT_EQ(NodePool.bytesLeft, 0u);
  EXPECT_TRUE(allZero(big, 0x40004));
  uint8_t* bigChunk = NodePool.chunk;
  ASSERT_NE(nodePoolAlloc(12), nullptr);
  EXPECT_NE(NodePool.chunk, bigChunk);
  EXPECT_EQ(NodePool.bytesLeft, 0x40000u - 12);
}

int closeRequests = 0;
void countCloseRequest() { ++closeRequests; }

TEST_F(WorkingMemory, ExhaustedHeap) {
  memoryState.closeRequest = &countCloseRequest;
  closeRequests = 0;
  memoryState.heapExhausted = true;
  // allZeroed asks the window to close and hands out nothing; arenas stay empty and try again.
  EXPECT_EQ(allocZeroed(100), nullptr);
  EXPECT_EQ(closeRequests, 1);
  EXPECT_EQ(stringPoolAlloc(10), nullptr);
  EXPECT_EQ(StringPool.bytesLeft, 0u);
  EXPECT_EQ(nodePoolAlloc(12), nullptr);
  EXPECT_EQ(closeRequests, 3);
  // allocOrExit ends the process with status 1.
  ThrowOnFatalStop throwing;
  try {
    allocOrExit(10);
    FAIL() << "allocOrExit returned";
  } catch (const FatalStopped& stop) {
    EXPECT_EQ(stop.status, 1);
    EXPECT_EQ(stop.reason, "Ikke nok RAM");
  }
  memoryState.heapExhausted = false;
  EXPECT_NE(stringPoolAlloc(10), nullptr);
  EXPECT_NE(allocOrExit(0), nullptr);
}

TEST(FatalStop, EndsTheProcessWithItsStatus) {
  EXPECT_EXIT(fatalStop(1, "For kort komprimert fil"), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(allocOrExit(-1), ::testing::ExitedWithCode(1), "");
}

}  // namespace
