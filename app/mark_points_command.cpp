// The mark points command: the document's mark points listed by name in the point names
// form; when the user chooses to add one, its position is picked in the view and it gets a name
// and a colour. The form's change and delete choices end the command without a change.

#include "app/settings_commands.h"

#include "app/command_scopes.h"
#include "app/library_dialog_scope.h"
#include "app/main_window.h"
#include "app/point_names_dialog.h"
#include "app/view_interaction.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vcl/color_dialog.h"

#include <QDateTime>
#include <QLocale>
#include <QWidget>

#include <string>
#include <vector>

namespace {

constexpr int kPickPrompt = 2035;
constexpr TColor kDefaultMarkColour = 0xFFFF;
constexpr double kMarkSize = 2.5;
constexpr const char* kNameLabel = "Mark point name";

// "Mark" and the date and time in the user's short date and long time.
std::string default_mark_name() {
    const QLocale locale;
    const QString stamp = QDateTime::currentDateTime().toString(
        locale.dateFormat(QLocale::ShortFormat) + " " + locale.timeFormat(QLocale::LongFormat));
    return "Mark" + stamp.toStdString();
}

// The name typed for a new mark, asked beside the last click in the layer tree; false when
// the user cancelled.
bool ask_mark_name(TForm1& form, std::string& name) {
    TLibraryDialogScope scope(dialogs::CreateInputATextDialog, dialogs::DeleteInputATextDialog,
                              form.Handle());
    const QPoint at =
        form.TreeView1 ? form.TreeView1->Handle()->mapToGlobal(
                             QPoint(form.treeReleasePoint.X, form.treeReleasePoint.Y))
                       : QPoint(DialogLeftPosition, DialogTopPosition);
    dialogs::SetLocationInputATextDialog(at.x(), at.y());
    dialogs::SetInputATextDialogCaption(kNameLabel, "");
    if (dialogs::ShowInputATextDialog() != 1)
        return false;
    dialogs::GetInputATextDialog(name);
    return true;
}

// Picks the position until a point is given (a right click asks again; Esc, or the window
// closing, gives up), then adds the mark with its name and colour.
void add_picked_mark_point(TForm1& form) {
    // A mark is no figure of a layer: while it is placed no layer of a drill board may become
    // current, in the layer box or the tree.
    const FlagScope layer_lock(form.pointEntryActive);
    const std::string prompt = form.MessageOf(kPickPrompt);
    double x = 0;
    double y = 0;
    while (!form.Interaction().PickPoint(prompt, x, y)) {
        if (form.TakeStopRequest() || form.Ending)
            return;
    }
    std::string name;
    if (!ask_mark_name(form, name))
        return;
    if (name.empty())
        name = default_mark_name();
    TColorDialog colours(nullptr);
    colours.Color = kDefaultMarkColour;
    const TColor colour = colours.Execute() ? colours.Color : kDefaultMarkColour;
    const int count = form.CadBasis.GetMarkPointCount();
    form.CadBasis.AddMarkPoint(name, colour, x, y, kMarkSize);
    // The user's marks are kept in the program settings for the next run.
    if (form.CadBasis.GetMarkPointCount() > count)
        form.Settings.SpecialMarkPoints.push_back({name, colour, x, y});
    form.ForceRedraw();
}

} // namespace

void DefineSPExecute(TForm1& form) {
    TForm10 list(form.Handle());
    list.LoadCaptions(form.CaptionFileName);
    list.FProtectedRow = form.CadBasis.builtin_mark_count - 1;
    std::vector<std::string> names;
    for (int i = 0; i < form.CadBasis.GetMarkPointCount(); ++i) {
        std::string name;
        TColor colour = 0;
        double x = 0;
        double y = 0;
        if (form.CadBasis.GetMarkPoint(i, name, colour, x, y))
            names.push_back(name);
    }
    list.SetNames(names);
    if (list.ShowModal() != 1 || list.FAction != TForm10::kAdd)
        return;
    add_picked_mark_point(form);
}
