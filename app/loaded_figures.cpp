/*
 * Joins the artwork loads to the user interface: one function words and shows the refusal of a
 * file without figures, the other passes a load on to mware with the progress window's callback
 * attached.
 */
#include "app/loaded_figures.h"

#include "Utils/message_format.h"
#include "app/commands/command_context.h"
#include "app/progress_window.h"
#include "mware/loaded_board.h"
#include "platform/user_services.h"

namespace {

constexpr int message_no_figure = 1097;

} // namespace

void ShowNoFigureMessage(const CommandUser& user, const std::string& path) {
    std::string text = user.MessageOf(message_no_figure);
    // Used when the message table has no text under the number; the path takes the place of %s in
    // either text.
    if (text.empty())
        text = "%s draws no figure.";
    platform::user_services().message_box(mware::FormatMessageText(text, {path}), "Error",
                                          platform::MB_OK | platform::MB_ICONERROR);
}

int AddLoadedBoard(mware::mware_basis& db, const std::vector<cutils::TAperture>& apertures,
                   const cutils::TGerber274Param& format, const std::string& path,
                   mware::TCadBoardType type,
                   const std::vector<cutils::TGeometricDatasComposite>& lists) {
    // The result goes back unchanged, so a caller has to test for -1 before using it as a board.
    return mware::AddLoadedBoard(db, apertures, format, {}, path, type, lists, {},
                                 ProgressDialogCallbackPtr);
}
