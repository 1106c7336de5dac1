#include "app/commands/settings/mark_points_command.h"

#include "app/command_scopes.h"
#include "app/library_dialog_scope.h"
#include "app/point_names_dialog.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vcl/color_dialog.h"

#include <QDateTime>
#include <QLocale>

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

// The names of the database's mark points, in their order.
std::vector<std::string> mark_names(mware::mware_basis& database) {
    std::vector<std::string> names;
    for (int i = 0; i < database.GetMarkPointCount(); ++i) {
        std::string name;
        TColor colour = 0;
        double x = 0;
        double y = 0;
        if (database.GetMarkPoint(i, name, colour, x, y))
            names.push_back(name);
    }
    return names;
}

} // namespace

bool MarkPointsCommand::AskMarkName(std::string& name) {
    TLibraryDialogScope scope(dialogs::CreateInputATextDialog, dialogs::DeleteInputATextDialog,
                              context_.user.Window().Handle());
    const QPoint at = services_.LayerTreeClickOnScreen();
    dialogs::SetLocationInputATextDialog(at.x(), at.y());
    dialogs::SetInputATextDialogCaption(kNameLabel, "");
    if (dialogs::ShowInputATextDialog() != 1)
        return false;
    dialogs::GetInputATextDialog(name);
    return true;
}

void MarkPointsCommand::AddPickedMarkPoint() {
    // A mark is no figure of a layer: the lock ends with the command, so the layer choice is
    // free again whichever way it ends.
    const FlagScope layer_lock(services_.PointEntryLock());
    const std::string prompt = context_.user.MessageOf(kPickPrompt);
    double x = 0;
    double y = 0;
    while (!picks_.PickPoint(prompt, x, y)) {
        if (editing_.TakeStopRequest() || services_.WindowEnding())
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
    mware::mware_basis& database = context_.database;
    const int count = database.GetMarkPointCount();
    database.AddMarkPoint(name, colour, x, y, kMarkSize);
    // The user's marks are kept in the program settings for the next run.
    if (database.GetMarkPointCount() > count)
        context_.settings.SpecialMarkPoints.push_back({name, colour, x, y});
    context_.view.RedrawView();
}

void MarkPointsCommand::DefineSPExecute() {
    TForm10 list(context_.user.Window().Handle());
    list.LoadCaptions(context_.user.CaptionFile());
    list.FProtectedRow = context_.database.builtin_mark_count - 1;
    list.SetNames(mark_names(context_.database));
    if (list.ShowModal() != 1 || list.FAction != TForm10::kAdd)
        return;
    AddPickedMarkPoint();
}
