#pragma once

// What the layer tree needs of the window it sits in: the root's caption, the tool-bar boxes
// that show the current layer and the aperture of new figures, the layer menu's command, the
// selection marks, the view and backup after a layer was shown or hidden, and where the pointer
// rests.

#include <string>

class LayerTreeHost {
public:
    virtual ~LayerTreeHost() = default;
    // The text of a key of the caption list, or the fallback when the list has none.
    virtual std::string CaptionText(const std::string& key, const std::string& fallback) const = 0;
    // The tree was built anew: the layer box follows it.
    virtual void LayerTreeRebuilt() = 0;
    // The entry of the aperture box, and that entry chosen again.
    virtual int ApertureChoice() const = 0;
    virtual void SetApertureChoice(int index) = 0;
    // The layer box shows the current layer; with `rebuild_apertures` the aperture box is
    // rebuilt for its board.
    virtual void ShowCurrentLayerInBox(bool rebuild_apertures) = 0;
    // The layer menu's command (TreeViewRButton) run as the command loop runs it.
    virtual void OpenLayerMenu() = 0;
    // The selection given back its layer colours and cleared.
    virtual void ClearSelectionMarks() = 0;
    // A layer was shown or hidden: the view drawn afresh and the backup written.
    virtual void LayerVisibilityToggled() = 0;
    // Whether the pointer rests inside the view's client area: the navigation keys are then the
    // view's, not the tree's.
    virtual bool PointerOverView() const = 0;
};
