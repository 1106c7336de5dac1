// The tool list of the Information menu, run as the user runs it: the sections of the process,
// routing and drill layers of a document built here, the tools each uses with their sizes, and
// in a CAM mode the machining records of each tool with times, kinds, skips, tool-table values
// and totals; the condition buttons open the conditions and show the list again.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/commands/tool_path_source.h"
#include "app/information_window.h"
#include "app/tool_condition_forms.h"
#include "app/tool_list_texts.h"
#include "dialog_test_support.h"
#include "machine/machine_state.h"
#include "machine/run/link_run_machine.h"
#include "mware/layer_of_type.h"
#include "mware/motion_time.h"
#include "mware/process_time.h"
#include "mware/tool_paths.h"
#include "shell_fixture.h"
#include "support/scoped_env.h"

#include "menu_actions.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The seconds of a time text "h:mm:ss"; -1 when it is not one.
int SecondsOf(const std::string& text) {
    int h = 0, m = 0, sec = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d:%2d:%2d%c", &h, &m, &sec, &rest) != 3 || m > 59 || sec > 59)
        return -1;
    return h * 3600 + m * 60 + sec;
}

TEST(ToolListTexts, MachiningTimesAreExactToTheSecond) {
    const std::pair<int, const char*> cases[] = {
        {0, "0:00:00"},    {1, "0:00:01"},    {59, "0:00:59"},   {60, "0:01:00"},
        {61, "0:01:01"},   {3600, "1:00:00"}, {3630, "1:00:30"}, {3690, "1:01:30"},
        {7170, "1:59:30"}, {7200, "2:00:00"}, {-5, "0:00:00"},   {36000, "10:00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(MachiningTimeText(seconds), text) << seconds;
        if (seconds >= 0) {
            EXPECT_EQ(SecondsOf(MachiningTimeText(seconds)), seconds) << "read back";
        }
    }
}

TEST(ToolListTexts, KindsByPathKindAndLayerTypeInTheUsersLanguage) {
    struct Case {
        int kind, layer_type;
        const char *english, *japanese;
    } const cases[] = {{1, 10, "Outline", "輪郭"},      {3, 6, "Outline", "輪郭"},
                       {-1, 6, "Rubout", "ハッチング"},  {0, 6, "Manual Draw", "手描き"},
                       {0, 7, "Manual Draw", "手描き"}, {0, 11, "Routing", "外形"},
                       {0, 10, "Drill", "穴あけ"},      {0, 5, "", ""}};
    for (const bool japanese : {false, true}) {
        testing_support::ScopedEnv language("LC_ALL", japanese ? "ja_JP.UTF-8" : "C");
        for (const Case& c : cases)
            EXPECT_EQ(ToolKindText(c.kind, c.layer_type), japanese ? c.japanese : c.english)
                << c.kind << " " << c.layer_type;
    }
}

class ToolList : public StartedWindowTest {
protected:
    mware::mware_basis& db() { return form_->CadBasis; }

    // The first layer of the type, as the list finds it.
    std::pair<int, int> LayerOfType(int type) {
        int board = 0, layer = 0;
        EXPECT_TRUE(mware::FindLayerOfType(form_->CadBasis.Props(), type, board, layer)) << type;
        return {board, layer};
    }
    // The board's aperture table gets round tools of the sizes (millimetres), so that pens up
    // to its size can draw.
    void GiveApertures(int board, const std::vector<double>& sizes) {
        std::vector<cutils::TAperture> table;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            cutils::TAperture a;
            a.number = 10 + static_cast<int>(i);
            a.kind = cutils::apCircle;
            a.size1 = sizes[i];
            table.push_back(a);
        }
        db().EditProps([&](mware::TProp_Cad& props) {
            for (mware::Prop_Board& b : props.boards)
                if (b.handle == board) {
                    b.apertures = table;
                    b.apertures_changed = true; // the pens follow the table
                }
        });
    }
    // A line with the pen into the layer of the type.
    void AddLine(int type, int pen, double y) {
        const auto [board, layer] = LayerOfType(type);
        const std::vector<cutils::TutilsVertex> ends{{0, y}, {10, y}};
        const mware::mware_basis::object_list paths{{pen, cutils::TutilsPath(true, ends)}};
        ASSERT_TRUE(db().AddPathsToLayer(paths, board, layer));
    }
    // Runs the command; each showing of the list is read (cells of columns 0 to 6) and closed
    // by `close` (the close button when it is empty).
    std::vector<Rows> Run(std::function<void(TForm3&)> close = {}) {
        std::vector<Rows> shown;
        ScopedUser user([&](QDialog& dialog) {
            if (auto* list = dynamic_cast<TForm3*>(&dialog)) {
                Rows rows;
                for (int r = 0; r < list->RowCount(); ++r) {
                    std::vector<std::string> row;
                    for (int c = 0; c < 7; ++c)
                        row.push_back(list->Cell(c, r));
                    rows.push_back(row);
                }
                shown.push_back(rows);
                titles.push_back(list->windowTitle().toStdString());
                buttons_visible.push_back(!list->Button6->isHidden());
                if (close && shown.size() == 1)
                    close(*list);
                else
                    list->Button3->click();
            } else if (auto* conditions = dynamic_cast<TToolConditionForm*>(&dialog)) {
                ++conditions_shown;
                conditions->Cancel1->click();
            }
            return dialog.isVisible() ? 0 : dialog.result();
        });
        form_->RunAction(form_->Action("ViewToolDisplay"));
        return shown;
    }
    static std::vector<std::string> Row(std::vector<std::string> cells) {
        cells.insert(cells.begin(), "");
        cells.resize(7);
        return cells;
    }
    std::vector<std::string> titles;
    std::vector<bool> buttons_visible;
    int conditions_shown = 0;
};

TEST_F(ToolList, CadModeListsTheToolsOfEachSectionWithTheirSizes) {
    GiveApertures(LayerOfType(6).first, {0.2, 0.3, 0.45});
    GiveApertures(LayerOfType(10).first, {0.8, 1.0, 1.2});
    AddLine(6, 2, 0);
    AddLine(6, 0, 1);
    AddLine(6, 2, 2); // listed once
    AddLine(6, -1, 3); // without pen: outside the aperture table, no size
    AddLine(10, 1, 0);
    const std::vector<Rows> shown = Run();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(titles[0], "Tools in use") << "the caption file's text";
    EXPECT_FALSE(buttons_visible[0]) << "the condition buttons are for the CAM modes";
    const Rows expected{
        Row({}), // row 0 stays empty
        Row({"Layer", "Mill_Top"}),   Row({"Tool No.", "Size"}),       Row({"-1", ""}),
        Row({"0", "0.200 mm"}),       Row({"2", "0.450 mm"}),       Row({}),
        Row({"Layer", "Mill_Bottom"}), Row({"Tool No.", "Size"}),   Row({}),
        Row({"Layer", "Routing"}),    Row({"Tool No.", "Size"}),    Row({}),
        Row({"Layer", "Drill"}),      Row({"Tool No.", "Size"}),
        Row({"1", "1.000 mm"}),       Row({}),
    };
    EXPECT_EQ(shown[0], expected);
    EXPECT_FALSE(form_->Action("ViewToolDisplay")->Checked);
}

TEST_F(ToolList, ADocumentWithoutCamLayersGivesFourEmptySections) {
    for (const int type : {6, 7, 11, 10}) {
        int board = 0, layer = 0;
        while (mware::FindLayerOfType(form_->CadBasis.Props(), type, board, layer))
            ASSERT_TRUE(db().DeleteLayer(board, layer));
    }
    const std::vector<Rows> shown = Run();
    ASSERT_EQ(shown.size(), 1u);
    Rows expected{Row({})};
    for (int section = 0; section < 4; ++section) {
        expected.push_back(Row({"Layer", ""}));
        expected.push_back(Row({"Tool No.", "Size"}));
        expected.push_back(Row({}));
    }
    EXPECT_EQ(shown[0], expected);
}

class ToolListInCamMode : public ToolList {
protected:
    void SetUp() override {
        ToolList::SetUp();
        form_->RunAction(dynamic_cast<TAction*>(form_->FindComponent("ModeCAMMosaic2")));
        ASSERT_EQ(form_->Mode->CurrentModeName, "ModeCAMMosaic2");
    }
};

TEST_F(ToolListInCamMode, EachRecordOfAListedToolIsARowWithItsTimeKindSkipAndTableValue) {
    GiveApertures(LayerOfType(6).first, {0.2, 0.3, 0.45});
    AddLine(6, 1, 0);
    AddLine(6, 2, 1); // no records: no row in the CAM modes
    AddLine(6, 0, 2);
    form_->Machine.Tools.RinkTool[0].SpindleSpeed = 30000;
    form_->Machine.Tools.RinkTool[1].SpindleSpeed = 24000;
    const auto [board, layer] = LayerOfType(6);
    std::vector<bool> bottom_sides;
    form_->Registry->Family<ToolPathSource>().Computation =
        [&, b = board, l = layer](int board_handle, int layer_handle, bool bottom,
                                  std::vector<mware::TToolPInfo>& out) {
            bottom_sides.push_back(bottom);
            if (board_handle != b || layer_handle != l)
                return;
            mware::TToolPInfo outline;
            outline.tool = 1;
            outline.kind = 1;
            outline.cut_time = 100.7;
            outline.move_time = 20.6; // 121 whole seconds
            mware::TToolPInfo rubout = outline;
            rubout.kind = -1;
            rubout.skip = 1;
            rubout.cut_time = 7170;
            rubout.move_time = 0;
            mware::TToolPInfo drawn;
            drawn.tool = 0;
            drawn.kind = 0;
            drawn.cut_time = 59;
            out = {outline, drawn, rubout};
        };
    const std::vector<Rows> shown = Run();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(buttons_visible[0]);
    const std::vector<std::string> titles_row =
        Row({"Tool No.", "Size", "Time", "Kind", "Skipped", "Tool table"});
    const Rows expected{
        Row({}),
        Row({"Layer", "Mill_Top"}),
        titles_row,
        Row({"0", "0.200 mm", "0:00:59", "Manual Draw", "", "30000"}),
        Row({"1", "0.300 mm", "0:02:01", "Outline", "", "24000"}),
        Row({"1", "0.300 mm", "1:59:30", "Rubout", "Skip", "24000"}),
        Row({"", "Total", "2:02:30"}), // 59 + 121 + 7170 seconds: the sum of the rows
        Row({"Layer", "Mill_Bottom"}),
        titles_row,
        Row({}), // nothing machined: no total
        Row({"Layer", "Routing"}),
        titles_row,
        Row({}),
        Row({"Layer", "Drill"}),
        titles_row,
        Row({}),
    };
    EXPECT_EQ(shown[0], expected);
    EXPECT_EQ(bottom_sides, (std::vector<bool>{false, true, false, false}))
        << "the bottom process layer is computed from below";
}

TEST_F(ToolListInCamMode, TimesAreTheEstimateAtTheToolTablesFeedSpeeds) {
    GiveApertures(LayerOfType(6).first, {0.2, 0.3});
    AddLine(6, 1, 0); // from the origin
    AddLine(6, 1, 3);
    // 6 mm/min: each 10 mm line takes 100 s; with the tool change, the spindle's run-up, the
    // move between the lines and the head waits tool 1 takes a little over 200 s.
    form_->Machine.Tools.RinkTool[1].FeedSpeed = 6;
    form_->Machine.Tools.RinkTool[1].Skip = 0;
    // The CAM mode's machine line gives its figures: the head's and the tool changer's times,
    // its acceleration and what starting a run takes.
    const mware::TToolParamSet set = machine_run::MachineTiming(machine::MachineState().Proc);
    const double rapid =
        set.xy_speed_limit > 0 ? std::min(set.rapid_speed, set.xy_speed_limit) : set.rapid_speed;
    const double seconds = set.run_overhead + set.tool_change_time + set.spindle_wait +
                           2 * (set.head_down_time + set.head_up_time) +
                           2 * mware::MotionSeconds(10, 6, set.xy_acceleration) +
                           mware::MotionSeconds(std::hypot(10.0, 3.0), rapid, set.xy_acceleration);
    ASSERT_GT(seconds, 180);
    ASSERT_LT(seconds, 240) << "a little over three minutes";
    const std::vector<Rows> shown = Run();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_GE(shown[0].size(), 5u);
    EXPECT_EQ(shown[0][3][1], "1");
    // The whole seconds of the estimate, and the one tool's time is the total.
    EXPECT_EQ(SecondsOf(shown[0][3][3]), static_cast<int>(seconds)) << shown[0][3][3];
    EXPECT_EQ(shown[0][4], Row({"", "Total", shown[0][3][3]}));
}

TEST_F(ToolList, TheInformationMenuOffersTheListInTheCadAndTheCamModes) {
    const auto offered = [this] {
        const std::vector<std::string> names = MenuActionNames(form_->MenuInfo);
        return std::find(names.begin(), names.end(), "ViewToolDisplay") != names.end();
    };
    EXPECT_TRUE(offered()) << form_->Mode->CurrentModeName;
    form_->RunAction(dynamic_cast<TAction*>(form_->FindComponent("ModeCAMMosaic2")));
    ASSERT_EQ(form_->Mode->CurrentModeName, "ModeCAMMosaic2");
    EXPECT_TRUE(offered()) << form_->Mode->CurrentModeName;
}

TEST_F(ToolListInCamMode, AConditionButtonOpensTheConditionsAndShowsTheListAgain) {
    const std::vector<Rows> shown = Run([](TForm3& list) { list.Button6->click(); });
    EXPECT_EQ(conditions_shown, 1) << "the contour conditions";
    EXPECT_EQ(shown.size(), 2u) << "the list again, until its close button";
    EXPECT_FALSE(form_->Action("ViewToolDisplay")->Checked);
}

} // namespace
