#pragma once

// What the narrow-path, clearance, developer and view-menu commands need of the main window
// besides the context, the editing services and the view commands: the current layer made
// another, the gap marks, the number format of the coordinates, the commands switched off while
// a result list runs beside the window, the stop request, the window's end, the layer tree, the
// view's popup menu and the prompt texts a pick puts aside.

#include <string>
#include <vector>

class NarrowWindowServices {
public:
    virtual ~NarrowWindowServices() = default;
    // The board and layer that new figures go to, made those given.
    virtual void SetCurrentLayer(int board_handle, int layer_handle) = 0;
    // A cross point labelled so at the document point, on the view and the bitmap.
    virtual void AddCrossPoint(const std::string& label, double x, double y) = 0;
    // A value in the display unit with the number format of the coordinates.
    virtual std::string FormatedNumber(double value) const = 0;
    // The menus and tool-bar commands of the tag mask switched off or on again.
    virtual void SetCommandsEnabled(int mask, bool on) = 0;
    // The stop request (Esc) as it stands, and cleared.
    virtual bool StopRequested() const = 0;
    virtual void ClearStopRequest() = 0;
    // True once the window is closing: waiting loops end.
    virtual bool Ending() const = 0;
    // The layer tree takes input or not.
    virtual void EnableLayerTree(bool enabled) = 0;
    // The view's menu with these entries at the pixel the right button was released at; its
    // entries run the view-menu commands.
    virtual void PopupViewMenu(const std::vector<std::string>& entries) = 0;
    // The command prompt of the status bar, and the label beside the numeric bar.
    virtual std::string Prompt() const = 0;
    virtual void SetPrompt(const std::string& text) = 0;
    virtual std::string PromptLabel() const = 0;
    virtual void SetPromptLabel(const std::string& text) = 0;
};
