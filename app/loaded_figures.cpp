#include "app/loaded_figures.h"

#include "Utils/message_format.h"
#include "app/commands/command_context.h"
#include "app/progress_window.h"
#include "mware/undo_transaction.h"
#include "platform/user_services.h"

namespace {

constexpr int message_no_figure = 1097;

} // namespace

bool HoldsFigures(const std::vector<cutils::TGeometricDatasComposite>& layers) {
    for (const cutils::TGeometricDatasComposite& layer : layers)
        if (!layer.figures.empty())
            return true;
    return false;
}

void ShowNoFigureMessage(const CommandUser& user, const std::string& path) {
    std::string text = user.MessageOf(message_no_figure);
    if (text.empty())
        text = "%s draws no figure.";
    platform::user_services().message_box(mware::FormatMessageText(text, {path}), "Error",
                                          platform::MB_OK | platform::MB_ICONERROR);
}

int AddLoadedBoard(mware::mware_basis& db, mware::TProp_Cad& props,
                   const std::vector<cutils::TAperture>& apertures,
                   const cutils::TGerber274Param& format, const std::string& path,
                   mware::TCadBoardType type,
                   const std::vector<cutils::TGeometricDatasComposite>& lists) {
    mware::UndoTransaction undo_step(db);
    int board = -1;
    db.AddArtworkBoard(apertures, format, {}, path, type, props, board);
    const bool added = db.LoadArtworkLayers(lists, {}, board, props, ProgressDialogCallbackPtr);
    if (!added)
        db.DeleteBoard(board, props);
    undo_step.Commit();
    return added ? board : -1;
}
