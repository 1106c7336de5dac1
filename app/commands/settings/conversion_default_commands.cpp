#include "app/commands/settings/conversion_default_commands.h"

#include "app/artwork_format_dialog.h"
#include "mware/cad_kinds.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The board kind, the dialog's title and the default block of one of the two commands.
struct DefaultKind {
    mware::TCadBoardType board_type;
    const char* caption_key;
    const char* caption;
    cutils::TGerber274Param& (mware::TTransCondition::*block)();
};

const DefaultKind kGerberDefault{mware::tbSystem, "Form4CaptionForGConv", "フォト変換条件",
                                 &mware::TTransCondition::Artwork};
const DefaultKind kDrillDefault{mware::tbDrill, "Form4CaptionForDConv", "ドリル変換条件",
                                &mware::TTransCondition::Drill};

// The last live board of the type in the snapshot, or null.
const mware::Prop_Board* last_board_of(const mware::TProp_Cad& props, mware::TCadBoardType type) {
    const mware::Prop_Board* last = nullptr;
    for (const mware::Prop_Board& board : props.boards)
        if (board.board_type == type && !board.deleted && !board.undone)
            last = &board;
    return last;
}

// Only the format page of the dialog, without its extents and its apply button.
void show_format_page_only(TForm4& dialog) {
    dialog.PageControl1->setCurrentWidget(dialog.TabSheet2);
    dialog.PageControl1->setTabVisible(dialog.PageControl1->indexOf(dialog.TabSheet1), false);
    dialog.Label10->hide();
    dialog.Label11->hide();
    dialog.Button5->hide();
}

void define_default(const CommandContext& context, const DefaultKind& kind) {
    cutils::TGerber274Param& target = (context.trans_condition.*kind.block)();
    // The dialog stores into a copy of the snapshot, taken over only after OK: a cancel leaves
    // the snapshot as the document has it.
    mware::TProp_Cad props = context.props;
    const mware::Prop_Board* last = last_board_of(props, kind.board_type);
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
    show_format_page_only(dialog);
    dialog.setWindowTitle(
        QString::fromStdString(context.user.CaptionText(kind.caption_key, kind.caption)));
    if (dialog.ShowModal() != 1)
        return;
    if (board)
        context.database.ReplaceProps(props);
    target = dialog.WorkParam;
    context.files.MarkConditionsChanged();
}

} // namespace

void ConversionDefaultCommands::DefineGerberDefaultExecute() {
    define_default(context_, kGerberDefault);
}

void ConversionDefaultCommands::DefineDrillDefaultExecute() {
    define_default(context_, kDrillDefault);
}
