// The Gerber and drill conversion defaults: the format the user sets for the last board of the
// kind becomes that board's format and the default block of the conversion conditions, to be
// saved at the end; a cancel changes neither.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "app/artwork_format_dialog.h"
#include "app/commands/conversions/conversion_commands.h"
#include "modal_driver.h"
#include "mware/cad_kinds.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"
#include "tests/support/gerber_document.h"

#include <fstream>

#include <functional>

namespace {

// Each case adds a board of its kind, runs the matching command with a scripted format dialog and
// then compares two places: the gerber_param of the kind's last board and the default block in
// TransCondition. ConditionsChanged tells whether the defaults are due to be saved. The cases
// share one window, so boards and formats left by one case are the starting point of the next.
class ConversionDefaults : public StartedWindowTest {
protected:
    // A further board of the kind, loaded from a small Gerber file.
    void AddBoard(mware::TCadBoardType type) {
        const std::string path = dir_.file("board.gbr");
        // The coordinates have three integer and four decimal digits with leading zeros omitted,
        // in millimetres, so X10000Y10000 is a single 0.8 mm flash at (1, 1). The temporary stream
        // closes at the end of this statement, so the file is complete before it is decoded.
        std::ofstream(path) << "%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,0.8*%\nD10*\nX10000Y10000D03*\nM02*\n";
        testing_support::decoded_gerber decoded;
        ASSERT_TRUE(testing_support::decode_gerber_file(path, decoded));
        EXPECT_NE(testing_support::add_gerber_board(form_->CadBasis, decoded, "board", type), 0);
    }
    // The positions come in board order, so front() is the kind's first board and back() the last,
    // the one the command edits.
    std::vector<int> BoardsOf(mware::TCadBoardType type) {
        std::vector<int> positions;
        for (std::size_t i = 0; i < form_->CadBasis.Props().boards.size(); ++i)
            if (form_->CadBasis.Props().boards[i].board_type == type)
                positions.push_back(static_cast<int>(i));
        return positions;
    }
    testing_support::TempDir dir_;
};

TEST_F(ConversionDefaults, TheLastBoardsEditedFormatBecomesTheDefault) {
    struct Case {
        const char* what;
        void (ConversionCommands::*run)();
        mware::TCadBoardType type;
        // Chooses the artwork or the drill block, so both commands run through the same checks.
        cutils::TGerber274Param& (mware::TTransCondition::*block)();
        bool ok;
    };
    const Case cases[] = {
        {"Gerber OK", &ConversionCommands::DefineGerberDefaultExecute, mware::tbSystem,
         &mware::TTransCondition::Artwork, true},
        {"drill OK", &ConversionCommands::DefineDrillDefaultExecute, mware::tbDrill, &mware::TTransCondition::Drill,
         true},
        {"drill cancel", &ConversionCommands::DefineDrillDefaultExecute, mware::tbDrill,
         &mware::TTransCondition::Drill, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddBoard(c.type);
        const std::vector<int> boards = BoardsOf(c.type);
        // With a single board front() and back() would be the same, and the check that other
        // boards keep their formats would have nothing to compare.
        ASSERT_GE(boards.size(), 2u);
        form_->ConditionsChanged = false;
        // Both formats are copied, not referenced, because the command may change the originals
        // before they are compared.
        const cutils::TGerber274Param before = (form_->TransCondition.*c.block)();
        const cutils::TGerber274Param first =
            form_->CadBasis.Props().boards[boards.front()].gerber_param;
        std::string title;
        // The driver has to exist before the command starts, since the dialog is modal and is
        // answered while the command is still running.
        ModalDriver<TForm4> user([&](TForm4& dialog) {
            title = dialog.windowTitle().toStdString();
            TForm4::SetItemIndex(dialog.RadioGroup1, 1); // trailing zeros omitted
            TForm4::SetItemIndex(dialog.RadioGroup3, 0); // inch
            dialog.ComboBox5->setCurrentIndex(2);
            dialog.ComboBox6->setCurrentIndex(5);
            (c.ok ? dialog.Button3 : dialog.Button1)->click();
        });
        (form_->Registry->Family<ConversionCommands>().*c.run)();
        ASSERT_EQ(user.handled(), 1);
        EXPECT_FALSE(title.empty());
        const cutils::TGerber274Param& block = (form_->TransCondition.*c.block)();
        const cutils::TGerber274Param& last =
            form_->CadBasis.Props().boards[boards.back()].gerber_param;
        if (c.ok) {
            // The digit lists start at 0, so index 2 means two integer digits and index 5 five
            // decimals.
            EXPECT_EQ(block.x_int_digits, 2);
            EXPECT_EQ(block.x_dec_digits, 5);
            EXPECT_EQ(block.zero_omission, 2);
            EXPECT_TRUE(block.inch);
            EXPECT_EQ(last.x_dec_digits, 5);
            EXPECT_TRUE(form_->ConditionsChanged);
        } else {
            EXPECT_EQ(block.x_int_digits, before.x_int_digits);
            EXPECT_EQ(block.x_dec_digits, before.x_dec_digits);
            EXPECT_EQ(block.inch, before.inch);
            EXPECT_FALSE(form_->ConditionsChanged);
        }
        EXPECT_EQ(form_->CadBasis.Props().boards[boards.front()].gerber_param.x_dec_digits,
                  first.x_dec_digits)
            << "other boards of the kind keep their formats";
    }
}

} // namespace
