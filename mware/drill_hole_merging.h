#pragma once

// Removal of repeated drill hits from the document: on the drill layer of the drill board,
// every hit whose hole lies inside another hole, or repeats a hole of the same size at the same
// place, is deleted, so that the machine drills each hole once.

namespace mware {

class mware_basis;
struct TProp_Cad;

// The document has no drill board with a drill layer, or the board and layer named are not
// in the snapshot: nothing was looked at.
inline constexpr int kNoDrillLayer = -1;

// Deletes the covered hits of one layer of one board (hits are the flashes of the board's
// circle apertures; the first of several equal hits stays). The selection is emptied before and
// left empty. The deletion is recorded in the open undo step, or in a step of its own when none
// is open; with fewer than two hits, or none covered, nothing changes. Returns the number of
// hits deleted, or kNoDrillLayer.
int MergeLayerDrills(mware_basis& db, int board_handle, int layer_handle, TProp_Cad& props);

// MergeLayerDrills on the first drill layer (kind tcDrill) of the first drill board (kind
// tbDrill) of the snapshot; kNoDrillLayer when the document has none.
int MergeDrills(mware_basis& db, TProp_Cad& props);
// The same, refilling the database's own snapshot.
int MergeDrills(mware_basis& db);

} // namespace mware
