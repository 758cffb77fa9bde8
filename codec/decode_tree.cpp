/*
 * Builds the decode tree from the canonical codes in codeTables and walks it to decode one symbol.
 * resetTreeRoot and buildTree must follow assignCodes for each stream, and decodeSymbol reads one
 * bit per step until it reaches a node whose value carries kLeafMarker.
 */
#include "codec/decode_tree.h"

#include <new>

#include "codec/bit_reader.h"
#include "codec/code_tables.h"
#include "codec/stream_format.h"
#include "support/fatal_stop.h"
#include "support/memory.h"

DecodeTree decodeTree;

void resetTreeRoot() { decodeTree.root = DecodeTreeNode{}; }

void insertCode(uint32_t code, unsigned length, uint32_t tag) {
  if (length == 0 || length > format::kMaxCodeLength) return;
  DecodeTreeNode* node = &decodeTree.root;
  // Only the low `length` bits of code are used, most significant first: with length 2, code 0b10
  // goes right and then left.
  for (int bit = static_cast<int>(length) - 1; bit >= 0; --bit) {
    DecodeTreeNode*& child = (code >> bit) & 1 ? node->right : node->left;
    if (!child) {
      void* block = nodePoolAlloc(sizeof(DecodeTreeNode));
      if (!block) fatalStop(1, "");
      child = new (block) DecodeTreeNode{};
    } else if (bit == 0) {
      fatalStop(1, "Endenode er ikke NULL!");
    }
    node = child;
  }
  node->value = tag;
}

void buildTree() {
  for (unsigned s = 0; s < format::kSymbolCount; ++s)
    insertCode(codeTables.code[s], codeTables.length[s], format::symbolTag(s));
}

uint32_t decodeSymbol() {
  const DecodeTreeNode* node = &decodeTree.root;
  for (;;) {
    node = readBits(1) ? node->right : node->left;
    if (!node) fatalStop(1, "Funnet NULL i kode-treet");
    // The root itself is never tested as a leaf, so each walk reads at least one bit.
    if (node->value & format::kLeafMarker) return node->value;
  }
}
