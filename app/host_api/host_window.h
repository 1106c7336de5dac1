#pragma once

// What the host API needs of the program it runs in: the document's database, the view and
// the layer tree, the command families, the mode, the command loop, the tray icon, the
// conditions and the texts, and the few window steps the exports run. The main window answers
// it (app/main_window_host_services.h); the exports never see the window itself.

#include <string>

class CadViewPanel;
class CommandLoop;
class CommandRegistry;
class LayerTreePanel;
class ModeSetup;
class QWidget;
class TrayNotices;
class ViewInteraction;
namespace mware {
class mware_basis;
class TMWConditions;
class TPublicMessages;
struct Prop_Board;
} // namespace mware

class HostWindow {
public:
    virtual ~HostWindow() = default;

    // The parts of the program the exports act on.
    virtual mware::mware_basis& Database() = 0;
    // The paint box, its off-screen bitmap and what is drawn over the document.
    virtual CadViewPanel& View() = 0;
    virtual ViewInteraction& Interaction() = 0;
    // The current board and layer.
    virtual LayerTreePanel& Tree() = 0;
    virtual CommandRegistry& Commands() = 0;
    virtual ModeSetup& Mode() = 0;
    virtual CommandLoop& Loop() = 0;
    virtual TrayNotices& Tray() = 0;
    virtual mware::TMWConditions& Conditions() = 0;
    // The message table; null until the first show has loaded it.
    virtual mware::TPublicMessages* Messages() = 0;

    // The window itself, and the folders and files of the run.
    virtual QWidget* MainWidget() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string DataFolder() const = 0;
    virtual std::string CaptionFileName() const = 0;

    // The document: reset to an empty one, a changed one offered for saving (3 unchanged,
    // 0 saved, 1 given up, 2 cancelled), and a special board's tool list and format taken into
    // the conditions, which are then marked changed.
    virtual void ResetDocument() = 0;
    virtual int InquireDesing() = 0;
    virtual void TakeBoardConditions(const mware::Prop_Board& board) = 0;
    virtual void MarkConditionsChanged() = 0;
    // The document counts as changed also where the undo positions do not show it.
    virtual void MarkDocumentModified() = 0;
    // A Gerber file's first layer into the board and layer (app/gerber_layer_load.h).
    virtual int LoadGerberLayer(const std::string& path, int pen_index, double& offset_x,
                                double& offset_y, int board_handle, int& layer_handle,
                                bool chain_mode) = 0;

    // The view and what shows beside it.
    virtual int ZoomWhole() = 0;
    virtual void ZoomToRect(double x1, double y1, double x2, double y2) = 0;
    virtual void CenterViewAt(double x, double y) = 0;
    virtual void TreeViewRedraw() = 0;
    virtual void RebuildLayerTree() = 0;
    virtual void RebuildApertureCombo() = 0;
    virtual void UpdateUndoRedoActions() = 0;

    // The pen of new figures (-1 none), the display unit (0 inch, otherwise millimetre), its
    // name and its ratio to millimetres, and a value in the number format of the coordinates.
    virtual int FigurePenIndex() const = 0;
    virtual int DisplayUnitIndex() const = 0;
    virtual std::string CurrentUnitName() const = 0;
    virtual double DisplayUnitRatio() const = 0;
    virtual std::string FormatedNumber(double value) const = 0;
};
