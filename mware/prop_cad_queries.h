#pragma once

// Lookups and small changes in the property snapshot, as the host API and the layer dialogs
// need them: boards in document order, layers in board order, the first match taken. Boards
// and layers whose deleted or creation-undone flag is set are skipped by the listing.

#include "mware/prop_cad.h"

#include <string>
#include <utility>
#include <vector>

namespace mware {

Prop_Board* FindPropBoard(TProp_Cad& props, int board_handle);
const Prop_Board* FindPropBoard(const TProp_Cad& props, int board_handle);
Prop_Layer* FindPropLayer(TProp_Cad& props, int board_handle, int layer_handle);
const Prop_Layer* FindPropLayer(const TProp_Cad& props, int board_handle, int layer_handle);
// The last board of the type; null when there is none.
const Prop_Board* LastPropBoardOfType(const TProp_Cad& props, int board_type);
// The first board of the type that has a layer of the type, and that layer.
bool FindLayerByTypes(const TProp_Cad& props, int board_type, int layer_type, int& board_handle,
                      int& layer_handle);
// The first layer of the board with the type and exactly the name.
bool FindLayerByName(const TProp_Cad& props, int board_handle, int layer_type,
                     const std::string& name, int& layer_handle);
// The first layer of the type on any board.
bool FindLayerByType(const TProp_Cad& props, int layer_type, int& board_handle, int& layer_handle);
// The names of a board and its layer; false (names untouched) when the pair names no layer.
bool FindLayerNames(const TProp_Cad& props, int board_handle, int layer_handle,
                    std::string& board_name, std::string& layer_name);

// The layers that are listed: live layers of live boards.
int CountListedLayers(const TProp_Cad& props);
// Appends (board name, layer name), (board handle, layer handle) and (board type, layer type)
// of every listed layer: 0. The caller reserves exactly CountListedLayers() entries in each
// list: a reserved capacity that differs answers 1 and leaves the lists as they were.
int ListLayers(const TProp_Cad& props, std::vector<std::pair<std::string, std::string>>& names,
               std::vector<std::pair<int, int>>& handles, std::vector<std::pair<int, int>>& types);

// The visible flag of every layer with the handles; of every layer.
void SetPropLayerVisible(TProp_Cad& props, int board_handle, int layer_handle, bool visible);
void SetAllPropLayersVisible(TProp_Cad& props, bool visible);
// The draw-priority flag on that layer alone.
void GivePropLayerPriority(TProp_Cad& props, int board_handle, int layer_handle);

} // namespace mware
