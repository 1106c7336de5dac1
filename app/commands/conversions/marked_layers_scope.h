#pragma once

// Layers marked with temporary kinds for one service call (the correction, the drill
// assignment) get their saved kinds back on every way out of the command, also when it
// throws; stray marks of an earlier failure go with them.

#include "mware/mware_basis.h"

#include <initializer_list>
#include <vector>

class MarkedLayersScope {
public:
    MarkedLayersScope(mware::mware_basis& db, std::initializer_list<mware::TCadLayerType> marks)
        : db_(db), marks_(marks) {}
    ~MarkedLayersScope() {
        db_.EditProps([this](mware::TProp_Cad& props) {
            for (mware::Prop_Board& board : props.boards)
                for (mware::Prop_Layer& layer : board.layer_props)
                    for (const mware::TCadLayerType mark : marks_)
                        if (layer.layer_type == mark)
                            layer.layer_type = layer.layer_type2;
        });
    }
    MarkedLayersScope(const MarkedLayersScope&) = delete;
    MarkedLayersScope& operator=(const MarkedLayersScope&) = delete;

private:
    mware::mware_basis& db_;
    std::vector<mware::TCadLayerType> marks_;
};
