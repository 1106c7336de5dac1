// The clearance check of the main window on boards of tracks whose gaps are known: the gaps of
// every layer listed together, a gap of another layer making that layer current, the question
// after the list deciding whether the conversion goes on, and the log.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "app/commands/clearance_check_command.h"
#include "narrow_command_fixture.h"
#include "platform/folders.h"
#include "platform/user_services.h"
#include "support/file_contents.h"

namespace {

class ClearanceCheckCommand : public NarrowCommandTest {
protected:
    void SetUp() override {
        NarrowCommandTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        top_board_ = AddTrackBoard("top", {0, 0.4}, top_layer_);          // a gap of 0.2
        bottom_board_ = AddTrackBoard("bottom", {0, 0.35}, bottom_layer_); // a gap of 0.15
        form_->TreePanel->currentBoardHandle = top_board_;
        form_->TreePanel->currentLayerHandle = top_layer_;
        visibility_ = Visibility();
        log_ = platform::join_path(platform::shared_data_folder(), "clearance_check.log");
        std::remove(log_.c_str());
    }

    int top_board_ = 0, top_layer_ = 0, bottom_board_ = 0, bottom_layer_ = 0;
    std::vector<bool> visibility_;
    std::string log_;
};

TEST_F(ClearanceCheckCommand, GapsOfAllLayersThenTheQuestion) {
    struct Case {
        int answer;
        bool go_on;
    };
    for (const Case c : {Case{platform::IDNO, true}, Case{platform::IDYES, false}}) {
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        services.answer_next(c.answer);
        std::vector<std::string> rows;
        std::string threshold;
        std::vector<int> current_layers;
        auto user = ResultUser([&](TForm42& dialog) {
            rows = Rows(dialog);
            threshold = dialog.Edit1->text().toStdString();
            // A gap of the second layer makes that layer current.
            for (int row : {1, 0}) {
                dialog.ListBox1->setCurrentRow(row);
                dialog.ListBox1MouseUp();
                current_layers.push_back(form_->TreePanel->currentLayerHandle);
            }
        });
        double lower = 0.1, upper = 0.5;
        const bool go_on = form_->Registry->Family<ClearanceCheck>().CheckContourClearance(
            {{top_board_, top_layer_}, {0, bottom_layer_}, {bottom_board_, bottom_layer_}}, lower,
            upper);
        EXPECT_EQ(go_on, c.go_on);
        EXPECT_EQ(rows, (std::vector<std::string>{"0.200", "0.150"})); // layer after layer
        EXPECT_EQ(threshold, "0.5");
        EXPECT_EQ(current_layers, (std::vector<int>{bottom_layer_, top_layer_}));
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.messages()[0].text, form_->Messages->GetMessage(1017));
        // The window's layer and the visibility as they were; the log written either way.
        EXPECT_EQ(form_->TreePanel->currentLayerHandle, top_layer_);
        EXPECT_EQ(Visibility(), visibility_);
        const std::string log = testing_support::file_contents(log_);
        EXPECT_EQ(log.rfind("GAP      / Placement(x, y) - (x, y)\n0.200   / ( ", 0), 0u) << log;
        std::remove(log_.c_str());
    }
}

TEST_F(ClearanceCheckCommand, NothingFoundGoesOnWithoutDialogQuestionOrLog) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    int opened = 0;
    auto user = ResultUser([&](TForm42&) { ++opened; });
    double lower = 0.25, upper = 0.5;
    EXPECT_TRUE(form_->Registry->Family<ClearanceCheck>().CheckContourClearance(
        {{top_board_, top_layer_}}, lower, upper));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_FALSE(std::ifstream(log_).good());
}

} // namespace
