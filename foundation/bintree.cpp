#include "foundation/bintree.h"

BinTree::~BinTree()
{
    // Walk down to a leaf, detach it from its parent and free it, then go
    // on from the parent: constant stack and no allocation, whatever the
    // depth. Each freed leaf's own destructor finds no children.
    BinTree* node = this;
    for (;;) {
        if (node->left) {
            node = node->left;
        } else if (node->right) {
            node = node->right;
        } else {
            if (node == this)
                return;
            BinTree* up = node->parent;
            if (up->left == node)
                up->left = nullptr;
            else
                up->right = nullptr;
            delete node;
            node = up;
        }
    }
}

void BinTree::AddToTree(uint32_t key)
{
    BinTree* node = this;
    for (;;) {
        BinTree*& side = key <= node->value ? node->left : node->right;
        if (!side) {
            side = new BinTree(key, node);
            return;
        }
        node = side;
    }
}

bool BinTree::InTree(uint32_t key) const
{
    for (const BinTree* node = this; node; node = key < node->value ? node->left : node->right)
        if (key == node->value)
            return true;
    return false;
}
