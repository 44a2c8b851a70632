#pragma once

// An unbalanced binary tree of name keys: keys equal to or smaller than a
// node's go left, greater keys right. Its shape follows the insertion order;
// a run of ascending keys makes it a chain as deep as the number of keys, so
// every walk is a loop, never a recursion per level.

#include <cstdint>

class BinTree {
public:
    uint32_t value;
    BinTree* left = nullptr;
    BinTree* right = nullptr;
    BinTree* parent = nullptr;

    explicit BinTree(uint32_t key, BinTree* above = nullptr) : value(key), parent(above) {}
    // Frees the whole subtree below this node.
    ~BinTree();
    BinTree(const BinTree&) = delete;
    BinTree& operator=(const BinTree&) = delete;

    // Inserts key below this root; an equal key goes to the left side.
    void AddToTree(uint32_t key);
    bool InTree(uint32_t key) const;
};
