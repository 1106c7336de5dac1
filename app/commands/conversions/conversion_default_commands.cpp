#include "app/commands/conversions/conversion_default_commands.h"

#include "app/artwork_format_dialog.h"
#include "mware/cad_kinds.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <vector>

struct ConversionDefaultCommands::Target {
    mware::TCadBoardType board_type;
    const char* caption_key;
    const char* caption;
    cutils::TGerber274Param& (mware::TTransCondition::*block)();
};

namespace {

const ConversionDefaultCommands::Target kGerberDefault{
    mware::tbSystem, "Form4CaptionForGConv", "フォト変換条件", &mware::TTransCondition::Artwork};
const ConversionDefaultCommands::Target kDrillDefault{
    mware::tbDrill, "Form4CaptionForDConv", "ドリル変換条件", &mware::TTransCondition::Drill};

// The last live board of the type in the snapshot, or null.
const mware::Prop_Board* last_board_of(const mware::TProp_Cad& props, mware::TCadBoardType type) {
    const mware::Prop_Board* last = nullptr;
    for (const mware::Prop_Board& board : props.boards)
        if (board.board_type == type && !board.deleted && !board.undone)
            last = &board;
    return last;
}

} // namespace

void ConversionDefaultCommands::DefineDefault(const Target& command) {
    const CommandContext& context = services_.context;
    cutils::TGerber274Param& target = (context.trans_condition.*command.block)();
    // The dialog stores into a copy of the snapshot, taken over only after OK: a cancel leaves
    // the snapshot as the document has it.
    mware::TProp_Cad props = context.database.Props();
    const mware::Prop_Board* last = last_board_of(props, command.board_type);
    // Every store replaces the copy's boards: only the handle is kept.
    const bool board = last != nullptr;
    const int handle = board ? last->handle : -1;
    TForm4 dialog(props, handle, context.view.DisplayUnitIndex(), true,
                  context.user.Window().Handle());
    dialog.CallerKind = 1;
    dialog.ExtentsSource = 0;
    dialog.CaptionFile = context.user.CaptionFile();
    if (!board) {
        // Without such a board the default block itself is edited.
        dialog.WorkParam = target;
        dialog.ShowFormat(target);
    }
    dialog.PageControl1->setCurrentWidget(dialog.TabSheet2);
    dialog.PageControl1->setTabVisible(dialog.PageControl1->indexOf(dialog.TabSheet1), false);
    dialog.Label10->hide();
    dialog.Label11->hide();
    dialog.Button5->hide();
    dialog.setWindowTitle(
        QString::fromStdString(context.user.CaptionText(command.caption_key, command.caption)));
    if (dialog.ShowModal() != 1)
        return;
    if (board)
        context.database.ReplaceProps(props);
    target = dialog.WorkParam;
    context.files.MarkConditionsChanged();
}

void ConversionDefaultCommands::DefineGerberDefaultExecute() {
    DefineDefault(kGerberDefault);
}

void ConversionDefaultCommands::DefineDrillDefaultExecute() {
    DefineDefault(kDrillDefault);
}
