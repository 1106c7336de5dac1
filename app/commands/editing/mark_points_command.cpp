#include "app/commands/editing/mark_points_command.h"

#include "app/command_scopes.h"
#include "app/library_dialog_scope.h"
#include "app/point_names_dialog.h"
#include "app/view_interaction.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vcl/color_dialog.h"

#include <QDateTime>
#include <QLocale>
#include <QWidget>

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

} // namespace

bool MarkPointsCommand::AskMarkName(std::string& name) {
    TLibraryDialogScope scope(dialogs::CreateInputATextDialog, dialogs::DeleteInputATextDialog,
                              steps_.Context().user.Window().Handle());
    const QPoint at = steps_.View().TreeClickPlace();
    dialogs::SetLocationInputATextDialog(at.x(), at.y());
    dialogs::SetInputATextDialogCaption(kNameLabel, "");
    if (dialogs::ShowInputATextDialog() != 1)
        return false;
    dialogs::GetInputATextDialog(name);
    return true;
}

void MarkPointsCommand::AddPickedMarkPoint() {
    // A mark is no figure of a layer: while it is placed no layer of a drill board may become
    // current, in the layer box or the tree.
    const FlagScope layer_lock(steps_.View().PointEntryLock());
    const std::string prompt = steps_.Message(kPickPrompt);
    double x = 0;
    double y = 0;
    while (!interaction_.PickPoint(prompt, x, y)) {
        if (steps_.TakeStopRequest() || steps_.View().Ending())
            return;
    }
    std::string name;
    if (!AskMarkName(name))
        return;
    if (name.empty())
        name = default_mark_name();
    TColorDialog colours(nullptr);
    colours.Color = kDefaultMarkColour;
    const TColor colour = colours.Execute() ? colours.Color : kDefaultMarkColour;
    const int count = db_.GetMarkPointCount();
    db_.AddMarkPoint(name, colour, x, y, kMarkSize);
    // The user's marks are kept in the program settings for the next run.
    if (db_.GetMarkPointCount() > count)
        steps_.Context().settings.SpecialMarkPoints.push_back({name, colour, x, y});
    steps_.Context().view.RedrawView();
}

void MarkPointsCommand::DefineSPExecute() {
    TForm10 list(steps_.Context().user.Window().Handle());
    list.LoadCaptions(steps_.Context().user.CaptionFile());
    list.FProtectedRow = db_.builtin_mark_count - 1;
    std::vector<std::string> names;
    for (int i = 0; i < db_.GetMarkPointCount(); ++i) {
        std::string name;
        TColor colour = 0;
        double x = 0;
        double y = 0;
        if (db_.GetMarkPoint(i, name, colour, x, y))
            names.push_back(name);
    }
    list.SetNames(names);
    if (list.ShowModal() != 1 || list.FAction != TForm10::kAdd)
        return;
    AddPickedMarkPoint();
}
