#pragma once

// The candidate list of an ambiguous pick: a small always-on-top list of the candidates beside
// the pointer. Moving the mouse over an entry highlights that candidate in the view; a left
// click chooses it; a right click, closing the list or Escape cancels. The list runs no modal
// loop: the picking code shows it and handles messages until FChoosing turns false.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QListWidget;

class TForm24 : public QWidget {
public:
    // Shows (index) or clears (-1) a candidate's highlight in the view; also handed whether the
    // choice is still open and the highlight mode of the picking code.
    using THighlightProc = std::function<void(int index, bool choosing, int mode)>;

    // run_state: the program's run-state word; while it reads 1 (a machining run) Escape does
    // not cancel.
    TForm24(THighlightProc highlight, const int* run_state, QWidget* owner = nullptr);
    ~TForm24() override;

    QListWidget* ListBox1;

    THighlightProc FHighlightProc;
    bool FCancelled = false;
    bool FChoosing = false;
    bool FClicked = false;
    int FChosen = -1; // the entry current at the click that ended the choice
    int FLastHover = -1;
    std::vector<int> FKinds; // candidate kind per entry
    int FHighlightMode = 0;
    const int* FRunState;

    // Pointer moves, button releases and keys on the list (client coordinates of ListBox1).
    void ListBox1MouseMove(int x, int y);
    void ListBox1MouseUp(Qt::MouseButton button);
    // The key is set to 0 when consumed.
    void ListBox1KeyDown(unsigned short& key);
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Highlight(int index);
};

// The open list; null while none is.
extern TForm24* Form24;

// One choice among candidates through the list, as the picking code runs it: the list beside
// the pointer at `where` (screen), entry 0 selected, messages handled until the choice is over.
// Returns the chosen entry, or -1 when the choice was cancelled. `preset_cancel` makes only a
// left click count as a choice.
struct CandidateChoice {
    std::string caption;
    std::vector<std::string> names;
    std::vector<int> kinds;
    int highlight_mode = 0;
    bool preset_cancel = false;
    int main_window_height = 0; // the list grows with the count while below this height
};
int ChooseCandidate(const CandidateChoice& choice, const TForm24::THighlightProc& highlight,
                    const int* run_state, const QPoint& where, QWidget* owner = nullptr);
