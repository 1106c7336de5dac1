// The window's one-line entries of the parts that hang on its view: the view's edges and the
// hover timer, the waiting pick's choice menu and the pen of new figures.

#include "app/main_window.h"
#include "app/popup_menu.h"
#include "app/view_hover.h"
#include "app/view_interaction.h"

void TForm1::PlotBox1MouseEnter(TObject*) {
    Hover->Enter();
}

void TForm1::PlotBox1MouseLeave(TObject*) {
    Hover->Leave();
}

void TForm1::Timer1Timer(TObject*) {
    Hover->Tick();
}

void TForm1::ShowChoiceMenu() {
    Popup->ShowChoices(Interaction().ChoiceMenuItems, Interaction().DisabledChoices);
}

int TForm1::FigurePenIndex() const {
    return ComboBox3 ? ComboBox3->ItemIndex() : -1;
}
