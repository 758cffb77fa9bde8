// The decode tree: the codes of the current stream as a binary tree walked one bit at a time.
// Its nodes come from the NodePool and are never freed; each stream builds a new tree beside the
// old ones.
#pragma once

#include <cstdint>

struct DecodeTreeNode {
  DecodeTreeNode* left = nullptr;   // 0 bit
  DecodeTreeNode* right = nullptr;  // 1 bit
  uint32_t value = 0;               // 0 for an inner node, the tag for a leaf
};

struct DecodeTree {
  DecodeTreeNode root;  // never a leaf
};
extern DecodeTree decodeTree;

// Empties the root: the previous stream's tree becomes unreachable.
void resetTreeRoot();
// Inserts every symbol that has a code, in canonical order. A code whose final position is taken
// is the fatal stop "Endenode er ikke NULL!"; a node the NodePool cannot give is a fatal stop.
void buildTree();
// Inserts one code of `length` bits (most significant first) under the root.
void insertCode(uint32_t code, unsigned length, uint32_t tag);
// Walks the tree one readBits(1) per step to a leaf and gives its tag. A missing child is the
// fatal stop "Funnet NULL i kode-treet".
uint32_t decodeSymbol();
