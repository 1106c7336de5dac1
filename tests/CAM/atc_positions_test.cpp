// The ATC pocket positions from two reference pockets: the interpolation worked by hand, and
// the numbering form's "計算" that puts them into PROC.SYS section ATCPOSINF, the live table
// and the simulated machine.

#include "tarsis_fixture.h"

#include "CAM/atc_number_form.h"
#include "CAM/atc_positions.h"
#include "CAM/calibration_dialog.h"
#include "machine/command_layer.h"
#include "platform/ini_file.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace tarsis_testing {
namespace {

using namespace tarsis;

TAtcReferences References(double left_x, double right_x, int left_no, int right_no, int count) {
    TAtcReferences refs;
    refs.LeftX = left_x;
    refs.LeftY = 500;
    refs.RightX = right_x;
    refs.RightY = 500;
    refs.LeftNo = left_no;
    refs.RightNo = right_no;
    refs.Count = count;
    return refs;
}

TEST(AtcPockets, InterpolatedBetweenTheReferences) {
    TPocketPositions pockets;
    ASSERT_TRUE(ComputeAtcPockets(References(1000, 100, 10, 1, 10), pockets));
    ASSERT_EQ(pockets.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(pockets[i].first, 100 * (i + 1));
        EXPECT_EQ(pockets[i].second, 500);
    }
    // dX = 899 over 9 pockets, each step truncated towards zero: pocket 1 is 1000 + (-9 * 899)
    // div 9 = 101, pocket 2 is 1000 + (-8 * 899) div 9 = 1000 - 799 = 201.
    ASSERT_TRUE(ComputeAtcPockets(References(1000, 101, 10, 1, 10), pockets));
    EXPECT_EQ(pockets[0].first, 101);
    EXPECT_EQ(pockets[1].first, 201);
    EXPECT_EQ(pockets[9].first, 1000);
    // More pockets than the left number: the row goes on past the left reference.
    ASSERT_TRUE(ComputeAtcPockets(References(1000, 100, 10, 1, 12), pockets));
    EXPECT_EQ(pockets[11].first, 1200);
}

TEST(AtcPockets, ImpossibleNumberingComputesNothing) {
    TPocketPositions pockets = {{7, 7}};
    EXPECT_FALSE(ComputeAtcPockets(References(1000, 100, 10, 9, 10), pockets));
    EXPECT_FALSE(ComputeAtcPockets(References(1000, 100, 10, 1, 0), pockets));
    EXPECT_EQ(pockets, (TPocketPositions{{7, 7}}));
}

class AtcNumberForm : public TarsisMachine {
protected:
    void SetUp() override {
        TarsisMachine::SetUp();
        Prepare(18);
        // The stored product number is the simulated machine's: no question at connection.
        State().Proc.PRODUCTNO = "SIM-18-0001";
        ASSERT_EQ(Connect(), 0);
    }
};

TEST_F(AtcNumberForm, PocketsReachProcSysTheLiveTableAndTheMachine) {
    TJqCalibrationDlg dialog(nullptr, 1);
    // The references are taken where the machine stands.
    ASSERT_EQ(Cmd_MAReadBack(1000, 500), 0);
    scripted.answer_next(platform::IDOK);
    dialog.TakeAtcReference(true);
    ASSERT_EQ(Cmd_MAReadBack(101, 500), 0);
    scripted.answer_next(platform::IDOK);
    dialog.TakeAtcReference(false);
    ASSERT_TRUE(dialog.FATCLeftSet && dialog.FATCRightSet);

    // The machine line's changer holds pockets 0 to 10.
    State().Settings().Tools.Limits.AtcLower = 0;
    State().Settings().Tools.Limits.AtcUpper = 10;
    TATCNrForm1 form(&dialog, &dialog);
    EXPECT_EQ(form.ATCNr01->text(), "10");
    EXPECT_EQ(form.ATCNr11->text(), "1");
    scripted.answer_next(platform::IDYES); // into PROC.SYS?
    scripted.answer_next(platform::IDOK);  // done
    scripted.answer_next(platform::IDYES); // to the machine?
    Mark();
    form.Preview1Click();

    const QStringList memo = form.Memo1->toPlainText().split('\n');
    ASSERT_EQ(memo.size(), 10);
    EXPECT_EQ(memo[0], "ATCNO01=101, 500");
    EXPECT_EQ(memo[1], "ATCNO02=201, 500");
    EXPECT_EQ(memo[9], "ATCNO10=1000, 500");

    std::string proc_sys;
    ASSERT_EQ(Mach_SettingsFilePath("PROC.SYS", proc_sys), 1);
    TMemIniFile proc(proc_sys);
    EXPECT_EQ(proc.ReadString("ATCPOSINF", "ATCNO01", ""), "101, 500");
    EXPECT_EQ(proc.ReadString("ATCPOSINF", "ATCNO10", ""), "1000, 500");
    EXPECT_EQ(State().Proc.ATCPOSINF[2].x, 201);
    const Lines sent = Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "TP2 201,500"), sent.end());
    EXPECT_EQ(Shown().back(), form.VariableList1.Text("S6"));
}

TEST_F(AtcNumberForm, BoxThatIsNoIntegerStopsTheComputation) {
    TJqCalibrationDlg dialog(nullptr, 1);
    TATCNrForm1 form(&dialog, &dialog);
    form.ATCNr11->setText("x1");
    Mark();
    form.Preview1Click();
    EXPECT_EQ(Shown(), Lines{"x1" + form.VariableList1.Text("S0")});
    EXPECT_FALSE(dialog.FATCChanged);
    EXPECT_TRUE(Sent().empty());
}

} // namespace
} // namespace tarsis_testing
