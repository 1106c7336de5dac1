#pragma once

// What the tool-bar boxes need of the window: the current layer (where new figures go), the
// running entry commands that refuse some choices, the captions, and the layer tree.

#include <string>
#include <vector>

class ToolBarBoxesHost {
public:
    virtual ~ToolBarBoxesHost() = default;
    // The text of a key of the caption list, or the fallback when the list has none.
    virtual std::string CaptionText(const std::string& key, const std::string& fallback) const = 0;
    virtual bool JapaneseUi() const = 0;

    virtual int CurrentBoardHandle() const = 0;
    virtual int CurrentLayerHandle() const = 0;
    // The layer the box chose becomes the current one, with its board and their kinds.
    virtual void SetCurrentLayer(int board_handle, int board_type, int layer_handle,
                                 int layer_type) = 0;
    // The layer box was rebuilt: the tree selects the current layer, which a refused tree
    // choice returns to.
    virtual void ShowCurrentLayerInTree() = 0;

    // While lands are placed: the land combinations in the unit (0 inch, 1 millimetre).
    virtual bool LandEntryActive() const = 0;
    virtual std::vector<std::string> LandEntryTexts(int unit_index) = 0;
    // A pattern is placed (the pen stays when the unit changes).
    virtual bool PatternEntryActive() const = 0;
    // Lines, arcs or circles are drawn (pens without strokes refused).
    virtual bool FigureEntryActive() const = 0;
    // A point, text or path command waits (drill boards' layers refused).
    virtual bool PointEntryActive() const = 0;

    // A list of the boxes closed again: the keys go back to the layer tree.
    virtual void ListClosed() = 0;
};
