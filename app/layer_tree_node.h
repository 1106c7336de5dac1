#pragma once

// The record behind each node of the layer tree (the node's Data points to it): where the node
// sits in the property snapshot and what it shows. The root has every number 0 and both texts
// empty; a board node has no layer handle or text.

#include <string>

struct TNodeToIndex {
    int boardNo = 0; // position of the board in the snapshot + 1; 0 for the root
    std::string boardText;
    int boardHandle = 0;
    std::string layerText;
    int layerHandle = 0;
    int boardType = 0;
    int layerType = 0;
    int layerColor = 0;
};
