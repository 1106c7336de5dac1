// The aperture pass after a document was loaded or reset: the special boards hand their
// aperture tables and format blocks to the machining conditions, the conversion conditions
// and the board templates, and every board's pens are rebuilt from its table. A freshly loaded
// document first completes its artwork formats and hands its conditions over.

#include "app/aperture_pass.h"

#include "mware/board_templates.h"
#include "mware/cad_kinds.h"

namespace {

// Board kinds of the pass besides the named ones.
constexpr mware::TCadBoardType kOutwardFormBoard = 3;
constexpr mware::TCadBoardType kSingleCircleBoard = 4;

} // namespace

void TakeBoardConditions(const mware::Prop_Board& board, mware::TMWConditions& conditions,
                         mware::TTransCondition& formats) {
    switch (board.board_type) {
    case mware::tbSystem:
        conditions.SetArtWorksFromApertures(board.apertures);
        formats.Params[0] = board.gerber_param;
        break;
    case mware::tbDrill:
        conditions.SetHolesFromApertures(board.apertures);
        formats.Params[1] = board.gerber_param;
        break;
    case mware::tbProcsCont:
        conditions.SetOutlinesFromApertures(board.apertures);
        break;
    case kOutwardFormBoard:
        conditions.SetOutwardFormsFromApertures(board.apertures);
        break;
    default:
        break;
    }
}

void ApplyLoadedConditions(const CommandContext& context) {
    mware::mware_basis& database = context.database;
    std::vector<TColor> palette;
    mware::TSystemColorIndex colours;
    database.GetSystemColors(palette, colours);
    database.EditProps([&context](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards) {
            if (board.board_type == mware::tbSystem) {
                // The conversions write artwork in this format: it must say how zeros are left
                // out, that it was stated, and in which unit.
                cutils::TGerber274Param& format = board.gerber_param;
                if (format.zero_omission == 0)
                    format.zero_omission = 1;
                format.fs_given = true;
                if (!format.mo_given) {
                    format.mo_given = true;
                    format.inch = false;
                }
            }
            TakeBoardConditions(board, context.conditions, context.trans_condition);
        }
    });
    database.SetSystemColors(palette, colours);
}

void ApplyBoardApertureTables(const CommandContext& context) {
    // The templates are set inside the edit: the write-back that follows gives each template
    // the format of its board, as the boards' formats win over the conditions'.
    mware::mware_basis& database = context.database;
    database.EditProps([&context, &database](mware::TProp_Cad& props) {
        std::vector<cutils::TAperture> artwork_table;
        for (mware::Prop_Board& board : props.boards) {
            board.apertures_changed = true;
            TakeBoardConditions(board, context.conditions, context.trans_condition);
            if (board.board_type == mware::tbSystem)
                artwork_table = board.apertures;
            if (board.board_type == kSingleCircleBoard) {
                cutils::TAperture circle;
                circle.number = 0;
                circle.kind = cutils::apCircle;
                circle.size1 = 0.0;
                board.apertures.assign(1, circle);
            }
        }
        std::vector<mware::TCadFolder>& templates = context.files.BoardTemplates();
        mware::GiveTemplatesConditionTables(templates, artwork_table, context.conditions,
                                            context.trans_condition);
        database.SetTemplates(templates);
    });
    context.files.MarkConditionsChanged();
}
