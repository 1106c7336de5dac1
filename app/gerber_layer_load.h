#pragma once

// The Gerber load of the plug-ins: a Gerber file's first layer into a board and layer that
// the caller names.

#include <string>

class CommandUser;
namespace mware {
class mware_basis;
} // namespace mware

// What the load needs of the window: the document, the user's side of the commands, and the
// window's parts that follow a change of the document.
class GerberLayerWindow {
public:
    virtual ~GerberLayerWindow() = default;
    virtual mware::mware_basis& Database() = 0;
    // The captions of the progress steps, the messages, and the window the progress disables.
    virtual CommandUser& User() = 0;
    // Set while a conversion loads its files through here: it shows its own progress and the
    // load keeps quiet.
    virtual bool ConversionRunning() const = 0;
    // The aperture box rebuilt after the board's table grew.
    virtual void ApertureTableChanged() = 0;
    // After figures were added: Undo and Redo, the layer tree's counts, the backup of the
    // change and the selection marks taken away.
    virtual void LayerLoaded() = 0;
};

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
int LoadGerberIntoLayer(GerberLayerWindow& window, const std::string& path, int pen_index,
                        double& offset_x, double& offset_y, int board_handle, int& layer_handle,
                        bool chain_mode);
