#pragma once

// The numeric bar (unit DefineNumericBar): the small modal window through which the user types
// a point or one value while a command runs. Points are relative to the last picked point
// unless they start with "@"; the arrow keys step from the last point by the typed length.
// Lengths are typed in the display unit and come back in millimetres. One bar serves the whole
// run of the program and keeps the accepted entries as its drop-down history.

#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QPoint>

class QComboBox;
class QPushButton;

class TForm14 : public QDialog {
public:
    explicit TForm14(QWidget* owner = nullptr);
    ~TForm14() override;

    // The key directions: none, the four arrows, and an accept after arrow steps.
    enum : int { kNoDirection = -1, kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kAccept = 4 };

    QComboBox* ComboBox1;
    QPushButton* Button1; // Ok
    QPushButton* Button2; // Cancel

    // Called after each arrow step with the point reached.
    std::function<void(double* x, double* y)> FOnArrowStep;
    double FResultX = 0, FResultY = 0;
    double FBaseX = 0, FBaseY = 0;
    int FDirection = kNoDirection;
    double FUnitRatio = 1.0;
    // 0 inch, any other value: typed values are taken as millimetres.
    int FUnitIndex = 1;
    std::vector<std::string> FHistory; // newest first
    bool FSingleValue = false;
    bool FNoArrowSteps = false;
    bool FEmptyIsZero = false;

    // The entry after its prefix cut into value texts at commas, blanks dropped; false when a
    // character other than blank, * + , - . / digits, E and e appears.
    static bool SplitEntry(const std::string& text, std::vector<std::string>& values);
    // Evaluates the entry in the box into FResultX, FResultY; false (results untouched) when
    // it is refused.
    bool EvaluateEntry();
    void Button1Click();
    // A key in the entry box; true when the bar took it (Enter, Esc, arrow steps).
    bool ComboBox1KeyDown(int qt_key);
    void ComboBox1Change();
    // Shows the bar modally: 1 for Ok, 2 for Cancel.
    int ShowModal();
    // The entry box's text.
    std::string EntryText() const;
    void SetEntryText(const std::string& text);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool TakeEntry();
    void RememberEntry(const std::string& text);
    QPoint saved_cursor_;
};

// The built-in caption of a caption key of the bar ("Form14TitleBarAngle" ...); empty for
// another key.
std::string NumericBarCaption(const std::string& key);
