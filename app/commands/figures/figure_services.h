#pragma once

// What the figure-creation commands need of the window beyond the command context and the
// editing services: the current layer they place on (which the hole, land and pattern commands
// change while they run), the pen and layer boxes of the tool bar, the entry flags of the layer
// tree, the stop request, the labelled cross points and the chain picks of the offset.

#include <string>

class TCustomComboBox;

// The entry flags the layer tree and the boxes read while a placement runs.
enum class FigureEntry { Point, Hole, Land };

// The board and layer new figures go to, with their types.
struct FigureTarget {
    int board = 0;
    int layer = 0;
    int board_type = 0;
    int layer_type = 0;
};

class FigureServices {
public:
    virtual ~FigureServices() = default;

    virtual FigureTarget CurrentTarget() const = 0;
    virtual void SetCurrentTarget(const FigureTarget& target) = 0;

    // The pen of new figures: the aperture index the pen box selects (-1 none).
    virtual int PenIndex() const = 0;
    // The aperture box of the tool bar (its entries are the pens), and the current-layer box.
    virtual TCustomComboBox& PenBox() = 0;
    virtual TCustomComboBox& LayerBox() = 0;
    // The pen box filled again with the current board's apertures.
    virtual void RebuildPenBox() = 0;
    // Whether the window's texts are Japanese (the land combinations are listed so).
    virtual bool JapaneseUi() const = 0;

    virtual bool& EntryFlag(FigureEntry entry) = 0;
    // The stop request (Esc) dropped without being read.
    virtual void ClearStopRequest() = 0;
    // True while the window closes: a running command ends after its current figure.
    virtual bool Ending() const = 0;
    // The numeric bar no longer takes the command's following points.
    virtual void EndNumericEntry() = 0;

    // A labelled cross point marked at (x, y); the marks of a label taken away again.
    virtual void AddCrossPoint(const std::string& label, double x, double y) = 0;
    virtual void DeleteCrossPointsByLabel(const std::string& label) = 0;
    // A length in millimetres as the display unit's text.
    virtual std::string LengthText(double millimetres) const = 0;
    // The view, the tree and Undo/Redo after a change.
    virtual void ShowChange() = 0;

    // The offset's sources and bounds picked as chains (the answers of the window's chain
    // picks: 5 a selection made before, 0 a closed chain, 4 finished without one, 3 cancelled;
    // for the bounds 0 finished, 2 every target stepped back, 3 cancelled).
    virtual int PickOffsetSeries(const std::string& prompt) = 0;
    virtual int PickSeriesTargets(const std::string& prompt) = 0;
};
