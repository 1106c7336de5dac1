#pragma once

// The Gerber load of the plug-ins: a Gerber file's first layer into a board and layer that
// the caller names.

#include <string>

class TForm1;

enum : int {
    kGerberLayerAdded = 0,
    kGerberLayerEmpty = 1,  // the first layer holds no figure: nothing added, nothing shown
    kGerberLayerFailed = 2, // unreadable file, no such board or layer, not chains, cancelled
};

// Reads the file and adds the figures of its first Gerber layer, moved by minus the offset
// (in the file's units), to the board and layer: as chains drawn with the pen (-1 none),
// both polarities, with `chain_mode`, else as figures that keep the shapes of the file's
// apertures (a shape the board's table lacks is added to it under a free D code). Messages 1003 (failure; when the file
// reads, only outside a conversion) and 1004 (added, only outside a conversion); after a load
// the backup follows the change. Opens no undo step.
int LoadGerberIntoLayer(TForm1& form, const std::string& path, int pen_index, double& offset_x,
                        double& offset_y, int board_handle, int& layer_handle, bool chain_mode);
