// The tool tables in condition grids: each layout puts each value in its column, shown in the
// display unit; the write-back keeps values that were only shown, takes what was typed and
// marks the table; the cell checks refuse what the machine line's bounds exclude, with the
// message filled with the text and the bounds.
#include "Utils/public_messages.h"
#include "app/tool_cell_checks.h"
#include "app/tool_condition_grids.h"
#include "mware/condition_file.h"
#include "platform/user_services.h"
#include "platform/vcl/string_grid.h"
#include "support/tool_limits.h"

#include <gtest/gtest.h>

namespace {

using Usrvcl::TToolTableKind;

// Fills one string grid from the tool tables with SetToolGrid, edits cells as a user would and
// writes them back with GetToolGrid; a second fixture then tries the cell checks on their own. Row
// 0 holds the headings, so table entry n is found in grid row n + 1. Both grid calls need the same
// kind, layout and unit, since these decide which column holds which value and how a length is
// converted. The unit is 1 for millimetres and 0 for inches.
class ToolConditionGrids : public testing::Test {
protected:
    void SetUp() override {
        mware::SetDefaultConditions(conditions_);
        conditions_.SetOutlines({0.2, 0.8, 1.6});
        conditions_.SetHoles({0.6, 1.0});
        conditions_.SetOutwardForms({});
        // The second entry belongs to the 0.8 diameter and appears in row 2. Feed speed and depth
        // have more digits than the four decimals shown, so a write-back that simply read the
        // cells would visibly lose precision.
        mware::MillToolEntry& mill = tables_.RinkTool[1];
        mill.FeedSpeed = 123.456789;
        mill.SpindleSpeed = 30000;
        mill.Depth = 1.23454;
        mill.AtcNo = 7;
        mill.Skip = 1;
        mill.DescentSpeed2 = 0;
        mill.Step = 1;
        mill.Comment = "fine";
        mware::HoleToolEntry& hole = tables_.HoleTool[0];
        hole.SpindleSpeed = 20000;
        hole.Depth = 2.5;
        hole.AtcNo = 3;
        hole.Comment = "drill";
    }
    mware::TMWConditions conditions_;
    mware::TMachineToolTables tables_;
    TStringGrid grid_{nullptr};
};

TEST_F(ToolConditionGrids, EachLayoutPutsTheValuesInItsColumns) {
    struct Case {
        TToolTableKind kind;
        int layout;
        int columns;
        int row;
        std::vector<std::string> cells;
    };
    // Values are rounded to four decimals, 123.456789 to "123.4568". A set flag shows as "X" for
    // the target and "ON" for the step, a cleared one as an empty cell. The drill rows have no
    // feed speed column.
    const Case cases[] = {
        {TToolTableKind::Contour, 1, 5, 2, {"1", "0.8000", "123.4568", "30000", "7"}},
        {TToolTableKind::Contour,
         2,
         10,
         2,
         {"X", "1", "0.8000", "123.4568", "30000", "7", "1.2345", "0.0000", "ON", "fine"}},
        {TToolTableKind::Contour,
         3,
         9,
         2,
         {"1", "0.8000", "123.4568", "30000", "7", "1.2345", "0.0000", "ON", "fine"}},
        {TToolTableKind::Drill, 1, 4, 1, {"0", "0.6000", "20000", "3"}},
        {TToolTableKind::Drill,
         2,
         9,
         1,
         {"", "0", "0.6000", "20000", "3", "2.5000", "0.0000", "", "drill"}},
        {TToolTableKind::Drill,
         3,
         8,
         1,
         {"0", "0.6000", "20000", "3", "2.5000", "0.0000", "", "drill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // The same grid goes through all layouts, so each call must also undo the column and row
        // counts left by the one before.
        Usrvcl::SetToolGrid(c.kind, c.layout, grid_, conditions_, tables_, 1);
        EXPECT_EQ(grid_.ColCount, c.columns);
        const int tools = c.kind == TToolTableKind::Drill ? 2 : 3;
        EXPECT_EQ(grid_.RowCount, tools + 1);
        for (int column = 0; column < c.columns; ++column)
            EXPECT_EQ(grid_.Cells(column, c.row), c.cells[static_cast<std::size_t>(column)])
                << column;
    }
}

TEST_F(ToolConditionGrids, InchShowsLengthsConvertedAndTheWriteBackKeepsThemExact) {
    Usrvcl::SetToolGrid(TToolTableKind::Contour, 3, grid_, conditions_, tables_, 0);
    // 1.6 / 25.4 is 0.06299, shown as 0.0630.
    EXPECT_EQ(grid_.Cells(1, 3), "0.0630"); // 1.6 mm
    EXPECT_EQ(grid_.Cells(4, 2), "7") << "machine numbers are not converted";
    const mware::MillToolEntry before = tables_.RinkTool[1];
    // Nothing was edited, so the stored values must come back bit for bit. Converting the rounded
    // inch texts back to millimetres would change them.
    Usrvcl::GetToolGrid(TToolTableKind::Contour, 3, grid_, conditions_, tables_, 0);
    EXPECT_EQ(tables_.RinkTool[1].FeedSpeed, before.FeedSpeed);
    EXPECT_EQ(tables_.RinkTool[1].Depth, before.Depth);
    grid_.SetCells(5, 2, "0.1");
    Usrvcl::GetToolGrid(TToolTableKind::Contour, 3, grid_, conditions_, tables_, 0);
    // The conversion uses 25.39998628 millimetres to the inch and not 25.4, so 0.1 is stored as
    // 2.539998628.
    EXPECT_DOUBLE_EQ(tables_.RinkTool[1].Depth, 0.1 * 25.39998628);
}

TEST_F(ToolConditionGrids, ATypedLengthReplacesTheStoredOneOnlyWhenItReallyDiffers) {
    struct Case {
        const char* typed;
        double stored;
    };
    // The stored 1.23454 is shown as "1.2345". Typing 1.23449 is only 0.00005 away and keeps the
    // stored value; 1.2335 is about 0.001 away and replaces it. A text that is no number changes
    // nothing, while a zero in either spelling is stored.
    const Case cases[] = {{"1.23449", 1.23454}, {"1.2345", 1.23454}, {"1.2335", 1.2335},
                          {"abc", 1.23454},     {"0", 0.0},          {"0.0", 0.0}};
    for (const Case& c : cases) {
        // Put back for every case, because the write-back of the case before may have replaced it.
        tables_.RinkTool[1].Depth = 1.23454;
        Usrvcl::SetToolGrid(TToolTableKind::Contour, 2, grid_, conditions_, tables_, 1);
        grid_.SetCells(6, 2, c.typed);
        Usrvcl::GetToolGrid(TToolTableKind::Contour, 2, grid_, conditions_, tables_, 1);
        EXPECT_DOUBLE_EQ(tables_.RinkTool[1].Depth, c.stored) << c.typed;
    }
}

TEST_F(ToolConditionGrids, FlagsCommentsAndNumbersAreWrittenBackAndTheTableMarked) {
    Usrvcl::SetToolGrid(TToolTableKind::Drill, 2, grid_, conditions_, tables_, 1);
    grid_.SetCells(0, 1, "X");
    grid_.SetCells(7, 1, "ON");
    grid_.SetCells(4, 1, "70000"); // beyond 16 bits: held at the largest
    // The kana takes three bytes in UTF-8. It is dropped whole, so the stored comment does not end
    // in part of a character.
    grid_.SetCells(8, 1, std::string(129, 'a') + "\xE3\x81\x82"); // a kana over the limit
    grid_.SetCells(1, 1, "99"); // the tool number is never written
    Usrvcl::GetToolGrid(TToolTableKind::Drill, 2, grid_, conditions_, tables_, 1);
    const mware::HoleToolEntry& hole = tables_.HoleTool[0];
    EXPECT_EQ(hole.Skip, 1);
    EXPECT_EQ(hole.Step, 1);
    EXPECT_EQ(hole.AtcNo, 32767);
    EXPECT_EQ(hole.Comment, std::string(129, 'a'));
    // An exact comparison: the drill table is marked and no other table is.
    EXPECT_EQ(tables_.ChangedMarks, unsigned(mware::kHoleToolChanged));
    // Layout 3 has no target column: the skip flag stays.
    Usrvcl::SetToolGrid(TToolTableKind::Drill, 3, grid_, conditions_, tables_, 1);
    // Without the target column everything moves one to the left, so the step is in column 6 here
    // and was in column 7 above.
    grid_.SetCells(6, 1, "");
    Usrvcl::GetToolGrid(TToolTableKind::Drill, 3, grid_, conditions_, tables_, 1);
    EXPECT_EQ(tables_.HoleTool[0].Skip, 1);
    EXPECT_EQ(tables_.HoleTool[0].Step, 0);
}

TEST_F(ToolConditionGrids, AnEmptyListGivesOneEmptyRowAndStillMarksTheTable) {
    const auto before = tables_.GaiTool;
    // Old text in the first data row, to show that filling from an empty list clears it.
    grid_.SetCells(0, 1, "left over");
    Usrvcl::SetToolGrid(TToolTableKind::Outline, 2, grid_, conditions_, tables_, 1);
    EXPECT_EQ(grid_.RowCount, 2);
    EXPECT_EQ(grid_.Cells(0, 1), "");
    // The blank row stands for no tool, so reading it back must not overwrite the first table
    // entry, yet the table is marked as changed all the same.
    Usrvcl::GetToolGrid(TToolTableKind::Outline, 2, grid_, conditions_, tables_, 1);
    EXPECT_EQ(tables_.GaiTool[0].Comment, before[0].Comment);
    EXPECT_EQ(tables_.ChangedMarks, unsigned(mware::kGaiToolChanged));
}

TEST_F(ToolConditionGrids, AListLongerThanItsTableShowsTheToolsTheTableHas) {
    conditions_.SetOutlines(std::vector<double>(31, 0.5));
    Usrvcl::SetToolGrid(TToolTableKind::Contour, 1, grid_, conditions_, tables_, 1);
    // The list has 31 diameters, but the table has room for 30 tools: 30 rows and the heading.
    EXPECT_EQ(grid_.RowCount, 31);
}

// Runs the checks without a form or grid. Messages must be filled and published before a check can
// refuse anything, and the scripted services collect the boxes it shows.
class ToolCellChecks : public testing::Test {
protected:
    void SetUp() override {
        testing_support::set_tool_check_messages(messages_);
        mware::publish_messages(&messages_);
        limits_ = testing_support::tool_test_limits();
    }
    void TearDown() override { mware::publish_messages(nullptr); }
    mware::TPublicMessages messages_;
    mware::TToolLimits limits_;
    platform::ScriptedUserServices services_;
    platform::ScopedUserServices scoped_{services_};
};

TEST_F(ToolCellChecks, RefusedTextsShowTheirMessageWithTheBounds) {
    using Check = bool (Usrvcl::TToolCellChecks::*)(const std::string&, const std::string&) const;
    struct Case {
        Check check;
        const char* text;
        int unit;
        const char* message; // "" when accepted
    };
    using C = Usrvcl::TToolCellChecks;
    // Bounds are in millimetres and the typed text is converted first: 70 inches are 1778 and
    // pass, 79 are about 2007 and exceed 2000. The message still quotes the text as typed and the
    // bounds unconverted. Zero is refused as a feed speed but accepted as a descent speed or
    // depth.
    const Case cases[] = {
        {&C::CheckSpeed, "10", 1, ""},
        {&C::CheckSpeed, "2000", 1, ""},
        {&C::CheckSpeed, "9.99", 1, "9.99 is outside 10 to 2000."},
        {&C::CheckSpeed, "0", 1, "0 is outside 10 to 2000."},
        {&C::CheckSpeed, "70", 0, ""}, // 1778 mm in inch display
        {&C::CheckSpeed, "79", 0, "79 is outside 10 to 2000."},
        {&C::CheckDescentSpeed, "0.0", 1, ""},
        {&C::CheckDescentSpeed, "5", 1, "5 is outside 10 to 2000."},
        {&C::CheckSpindle, "60000", 1, ""},
        {&C::CheckSpindle, "12.5", 1, "12.5 is outside 1000 to 60000."},
        {&C::CheckSpindle, "999", 1, "999 is outside 1000 to 60000."},
        {&C::CheckAtcNo, "20", 1, ""},
        {&C::CheckAtcNo, "21", 1, "21 is outside 1 to 20."},
        {&C::CheckDepth, "0", 1, ""},
        {&C::CheckDepth, "3", 1, ""},
        {&C::CheckDepth, "3.01", 1, "3.01 is outside 0.05 to 3.00."},
        {&C::CheckDepth, "x", 1, "x is outside 0.05 to 3.00."},
        {&C::CheckInteger, "-40000", 1, ""},
        {&C::CheckInteger, "1.5", 1, "1.5 is not an integer."},
    };
    for (const Case& c : cases) {
        // The services keep the boxes of earlier cases, so each case compares with the count at
        // its own start.
        const std::size_t shown = services_.messages().size();
        const C checks(limits_, c.unit);
        const bool accepted = (checks.*c.check)(c.text, "Form caption");
        const std::string expected = c.message;
        EXPECT_EQ(accepted, expected.empty()) << c.text;
        if (expected.empty()) {
            EXPECT_EQ(services_.messages().size(), shown) << c.text;
            continue;
        }
        ASSERT_EQ(services_.messages().size(), shown + 1) << c.text;
        EXPECT_EQ(services_.messages().back().text, expected);
        EXPECT_EQ(services_.messages().back().caption, "Form caption");
        // Only the icon bits are compared, leaving the choice of buttons open.
        EXPECT_EQ(services_.messages().back().flags & platform::MB_ICON_MASK,
                  platform::MB_ICONERROR);
    }
}

TEST_F(ToolCellChecks, TheDrillSpindleBoundDependsOnTheDiameterAsShown) {
    struct Case {
        const char* speed;
        const char* diameter;
        int unit;
        bool accepted;
    };
    // The diameter is taken as the text in the grid, so its rounding matters: 0.0394 inch is just
    // over 1.0 mm and gets the 30000 limit, 0.0393 inch is about 0.998 mm and keeps the higher
    // one.
    const Case cases[] = {{"50000", "1.0000", 1, true},  // at the bound: the thin drills' limit
                          {"50000", "1.0001", 1, false}, // thicker: 30000
                          {"30000", "1.0001", 1, true},
                          {"50000", "0.0394", 0, false}, // 1.0008 mm in inch display
                          {"50000", "0.0393", 0, true}};
    for (const Case& c : cases) {
        const Usrvcl::TToolCellChecks checks(limits_, c.unit);
        EXPECT_EQ(checks.CheckDrillSpindle(c.speed, c.diameter, "D"), c.accepted)
            << c.speed << " " << c.diameter;
    }
    // The last case is accepted and adds no box, so this is the message of the 0.0394 case; it
    // quotes the limit for thicker drills.
    EXPECT_EQ(services_.messages().back().text, "50000 is outside 1000 to 30000.");
}

} // namespace
