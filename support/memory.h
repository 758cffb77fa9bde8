// Working memory: two heap routines with different failure rules, and the two arenas from which
// the many small blocks of the program are cut. Nothing taken here is ever freed.
#pragma once

#include <cstdint>

// An uninitialised block; when the heap cannot supply it, a fatal stop with status 1.
void* allocOrExit(int32_t size);
// A zero-filled block, or nullptr after asking the main window to close.
void* allocZeroed(uint32_t size);

using CloseRequestHook = void (*)();

struct MemoryState {
  // Asked to close the main window when allocZeroed fails; set by the window layer.
  CloseRequestHook closeRequest = nullptr;
  // Tests set this to make every heap request fail as on an exhausted heap.
  bool heapExhausted = false;
};
extern MemoryState memoryState;

// An arena: blocks are cut from the top of the current zero-filled chunk downwards.
struct Arena {
  uint8_t* chunk = nullptr;
  uint32_t bytesLeft = 0;
};
extern Arena NodePool;    // 256 KiB chunks, requests rounded up to 4 bytes: decode-tree nodes
extern Arena StringPool;  // 32 KiB chunks, no rounding: texts and tables

constexpr uint32_t kNodePoolChunkSize = 0x40000;
constexpr uint32_t kStringPoolChunkSize = 0x8000;

// A zero-filled block, or nullptr when no chunk could be obtained.
void* nodePoolAlloc(uint32_t size);
void* stringPoolAlloc(uint32_t size);

// Back to the state at process start (for tests; chunks handed out stay allocated).
void resetWorkingMemory();
