/*
 * Heap helpers and two arenas share memoryState. heapExhausted makes every heap request fail.
 * allocOrExit then stops fatally, allocZeroed asks the window to close, and an arena hands out
 * nullptr.
 */
#include "support/memory.h"

#include "platform/rtl.h"
#include "support/fatal_stop.h"

MemoryState memoryState;
Arena NodePool;
Arena StringPool;

void* allocOrExit(int32_t size) {
  void* block = nullptr;
  // A negative size never reaches the heap and ends in the fatal stop.
  if (size >= 0 && !memoryState.heapExhausted) block = rtl::heapAlloc(static_cast<uint32_t>(size));
  if (!block) fatalStop(1, "Ikke nok RAM");
  return block;
}

void* allocZeroed(uint32_t size) {
  void* block = memoryState.heapExhausted ? nullptr : rtl::heapAllocZeroed(size);
  if (!block && memoryState.closeRequest) memoryState.closeRequest();
  return block;
}

namespace {

void* arenaAlloc(Arena& arena, uint32_t size, uint32_t chunkSize) {
  if (arena.bytesLeft < size) {
    // The old chunk's remainder is abandoned, and the new chunk is max(chunkSize, size), so an
    // oversized request gets a chunk of exactly its size.
    uint32_t newSize = chunkSize < size ? size : chunkSize;
    auto* chunk = static_cast<uint8_t*>(allocZeroed(newSize));
    if (!chunk) {
      // Leaving 0 bytes makes the next call try for a chunk again instead of cutting from the old
      // one.
      arena.bytesLeft = 0;
      return nullptr;
    }
    arena.chunk = chunk;
    arena.bytesLeft = newSize;
  }
  arena.bytesLeft -= size;
  // Cuts from the top: in a 32768-byte chunk, a request for 16000 leaves 16768 and returns chunk +
  // 16768.
  return arena.chunk + arena.bytesLeft;
}

}  // namespace

void* nodePoolAlloc(uint32_t size) {
  // Rounding keeps every node 4-byte aligned. A size within 3 of 2^32 would round to a block of
  // 0 bytes, smaller than asked for; refuse it.
  if (size > UINT32_MAX - 3) return nullptr;
  // For example, 13 becomes 16 and 0 stays 0.
  return arenaAlloc(NodePool, (size + 3) & ~3u, kNodePoolChunkSize);
}

void* stringPoolAlloc(uint32_t size) { return arenaAlloc(StringPool, size, kStringPoolChunkSize); }

void resetWorkingMemory() {
  // Drops the chunk pointers without freeing them.
  NodePool = Arena{};
  StringPool = Arena{};
  memoryState.heapExhausted = false;
}
