// The conversion defaults of Gerber artwork and NC drill data: the format block of the
// document's last artwork (or drill) board edited on the format page of the format dialog,
// which then becomes the default block of the conversion conditions ("ConvConditions.ini").

#include "app/settings_commands.h"

#include "app/artwork_format_dialog.h"
#include "app/main_window.h"
#include "mware/cad_kinds.h"

#include <QLabel>
#include <QTabWidget>
#include <QPushButton>

#include <vector>

namespace {

struct DefaultCommand {
    mware::TCadBoardType board_type;
    const char* caption_key;
    const char* caption;
    cutils::TGerber274Param& (mware::TTransCondition::*block)();
};

const DefaultCommand kGerberDefault{mware::tbSystem, "Form4CaptionForGConv", "フォト変換条件",
                                    &mware::TTransCondition::Artwork};
const DefaultCommand kDrillDefault{mware::tbDrill, "Form4CaptionForDConv", "ドリル変換条件",
                                   &mware::TTransCondition::Drill};

// The last live board of the type in the snapshot, or null.
const mware::Prop_Board* last_board_of(const mware::TProp_Cad& props, mware::TCadBoardType type) {
    const mware::Prop_Board* last = nullptr;
    for (const mware::Prop_Board& board : props.boards)
        if (board.board_type == type && !board.deleted && !board.undone)
            last = &board;
    return last;
}

void define_conversion_default(TForm1& form, const DefaultCommand& command) {
    cutils::TGerber274Param& target = (form.TransCondition.*command.block)();
    // The dialog stores into a copy of the snapshot, taken over only after OK: a cancel leaves
    // the snapshot as the document has it.
    mware::TProp_Cad props = form.PropCad;
    const mware::Prop_Board* last = last_board_of(props, command.board_type);
    // Every store replaces the copy's boards: only the handle is kept.
    const bool board = last != nullptr;
    const int handle = board ? last->handle : -1;
    TForm4 dialog(props, handle, form.DisplayUnitIndex(), true, form.Handle());
    dialog.CallerKind = 1;
    dialog.ExtentsSource = 0;
    dialog.CaptionFile = form.CaptionFileName;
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
        QString::fromStdString(form.CaptionValue(command.caption_key, command.caption)));
    if (dialog.ShowModal() != 1)
        return;
    if (board)
        form.CadBasis.ReplaceProps(props);
    target = dialog.WorkParam;
    form.ConditionsChanged = true;
}

} // namespace

void DefineGerberDefaultExecute(TForm1& form) {
    define_conversion_default(form, kGerberDefault);
}

void DefineDrillDefaultExecute(TForm1& form) {
    define_conversion_default(form, kDrillDefault);
}
