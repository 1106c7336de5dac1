#pragma once

// The window in which the measuring commands show a distance: a caption, three labelled
// values, shown without modality while the command goes on picking. The program policy says
// which window serves the two-point distance (the dialog library's in Lumora); the object
// distance always uses the dialog library's.

#include <memory>
#include <string>

class QWidget;

class TDistanceView {
public:
    virtual ~TDistanceView() = default;
    virtual void SetHeight(int height) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetLabels(const std::string& label1, const std::string& label2,
                           const std::string& label3) = 0;
    virtual void SetValues(const std::string& value1, const std::string& value2,
                           const std::string& value3) = 0;
    // Shown (true) or, when it is on the screen already, brought to the front (false); x, y
    // is the screen point the command proposes, which a window may keep to itself.
    virtual bool ShowNear(int x, int y) = 0;
};

// Moves a dialog's position so that the dialog (its bounds given) stays in the screen's work
// area.
void FitDialogInWorkArea(int& x, int& y, int left, int top, int right, int bottom);

// The dialog library's distance window, for the life of the object.
std::unique_ptr<TDistanceView> LibraryDistanceView();
// The window of the two-point distance: the program policy's form, else the library's.
std::unique_ptr<TDistanceView> TwoPointDistanceView(QWidget* owner);
