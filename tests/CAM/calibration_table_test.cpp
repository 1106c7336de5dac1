// The calibration table against the simulated machine: read out, saved, loaded and written
// back line for line; the files that must never reach the machine's flash memory refused with
// nothing sent; a write cut by a lost link reported.

#include "tarsis_fixture.h"

#include "CAM/calibration_table_dialogs.h"
#include "CAM/calibration_table_exchange.h"
#include "CAM/calibration_table_procedures.h"
#include "CAM/calibration_texts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace tarsis_testing {
namespace {

using namespace tarsis;

const Lines kTable = {"STGPAR=1",
                      "Type=16",
                      "PRODUCTNO=QX-16-0042",
                      "XYResolt=0.001;0.001",
                      "OriginCross=90.01",
                      "ATCNO01=100, 200",
                      "EOF"};

std::string Joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

Lines Commands(const Lines& table) {
    Lines commands = {"IC", "IT"};
    for (const std::string& line : table)
        commands.push_back("IW " + line);
    return commands;
}

class CalibrationTable : public TarsisMachine {
protected:
    // A type 16 machine whose memory holds the lines, connected; the stored product number is
    // the one of kTable.
    void Open(const Lines& memory, const Lines& options = {}) {
        PrepareWithMemory(16, memory, options);
        State().Proc.PRODUCTNO = "QX-16-0042";
        ASSERT_EQ(Connect(), 0);
    }
    // The number of commands a connection to the machine sends, for faults that begin after
    // them.
    int ConnectionCommands(const Lines& memory) {
        Open(memory);
        const int count = static_cast<int>(Logged().size());
        Mach_Close();
        return count;
    }
    Lines ReadOut() {
        TTBReadDialog1 dialog(&owner);
        dialog.Start1Click();
        EXPECT_FALSE(dialog.Running());
        EXPECT_TRUE(dialog.OK1->isEnabled());
        EXPECT_EQ(dialog.Start1->text(), "Start");
        return MemoLines(*dialog.Memo1);
    }
    bool ShownContaining(const std::string& part) const {
        const Lines shown = Shown();
        return std::any_of(shown.begin(), shown.end(), [&](const std::string& text) {
            return text.find(part) != std::string::npos;
        });
    }
    std::string Text(const char* key) const { return texts.Text(key); }

    QWidget owner;
    TDialogTexts texts = CalibrationTexts();
    TCalibrationTableProcedures procedures{&owner, texts};
};

TEST_F(CalibrationTable, ReadSaveAndInitialiseGiveTheSameTableBack) {
    Open(kTable);
    EXPECT_EQ(ReadOut(), kTable);
    const Lines rewind = {"IT"};
    EXPECT_EQ(Sent().front(), rewind.front());

    TTBReadDialog1 dialog(&owner);
    dialog.Start1Click();
    const std::string file = folder.file("saved");
    ChooseFile(file);
    dialog.Save1Click();
    // The default extension of a table file.
    EXPECT_EQ(Bytes(file + ".INI"), Joined(kTable));

    ChooseFile(file + ".INI");
    scripted.answer_next(platform::IDYES); // initialise?
    scripted.answer_next(platform::IDOK);  // done
    scripted.answer_next(platform::IDNO);  // change PROC.SYS?
    Mark();
    procedures.TBInit1Click();
    EXPECT_EQ(Sent(), Commands(kTable));
    EXPECT_TRUE(ShownContaining(Text("S11")));
    EXPECT_EQ(State().Proc.PRODUCTNO, "QX-16-0042");
    EXPECT_EQ(ReadOut(), kTable);
    EXPECT_EQ(Bytes(file + ".INI"), Joined(kTable)) << "a read never changes a table file";
}

TEST_F(CalibrationTable, ReadStopsAtTheEndMarkerOrAfter200Lines) {
    Lines long_table = {"STGPAR=1", "Type=16", "PRODUCTNO=QX-16-0042"};
    for (int i = 0; long_table.size() < 250; ++i)
        long_table.push_back("K" + std::to_string(i) + "=" + std::to_string(i));
    Open(long_table);
    const Lines read = ReadOut();
    ASSERT_EQ(read.size(), 200u);
    EXPECT_EQ(read.back(), "K196=196");

    // Without its "EOF" the table is not saved: the file the user chose keeps its lines.
    const std::string file = folder.file("kept.ini");
    Write(file, kTable);
    TTBReadDialog1 dialog(&owner);
    dialog.Start1Click();
    ChooseFile(file);
    dialog.Save1Click();
    EXPECT_EQ(Bytes(file), Joined(kTable));
    EXPECT_EQ(Shown().back(), dialog.VariableList1.Text("S0"));
}

TEST_F(CalibrationTable, ReadCutByALostLinkIsReportedAndNotSaved) {
    const int connection = ConnectionCommands(kTable);
    // The rewind and three lines are answered, then the machine goes away.
    Open(kTable, {"--fault", "close", "--fault-after", std::to_string(connection + 4)});
    TTBReadDialog1 dialog(&owner);
    dialog.Start1Click();
    EXPECT_EQ(MemoLines(*dialog.Memo1), Lines(kTable.begin(), kTable.begin() + 3));
    ASSERT_FALSE(Shown().empty()) << "the failed read is reported";
    const std::string file = folder.file("kept.ini");
    Write(file, {"STGPAR=old"});
    ChooseFile(file);
    dialog.Save1Click();
    EXPECT_EQ(Bytes(file), Joined({"STGPAR=old"}));
}

TEST_F(CalibrationTable, WriteWithMeasurementsPutsThemInPlaceAndMendsTheEnd) {
    Open(kTable);
    const std::string file = folder.file("table.ini");
    const Lines chosen = {
        "STGPAR=1",     "Type=16", "PRODUCTNO=QX-16-0042", "origincross=90", "   ",
        "ATCNO01=1, 1", "EOF",     "ZResolt=0.001"};
    Write(file, chosen);
    procedures.Measured.OriginCross = [](double& cross) {
        cross = 89.9808;
        return true;
    };
    procedures.Measured.AtcPockets = [](TPocketPositions& pockets) {
        pockets = {{100, 200}, {300, 400}};
        return true;
    };
    Lines confirmed;
    procedures.ConfirmWrite = [&confirmed](TTBWriteDialog1& dialog) {
        confirmed = MemoLines(*dialog.Memo1);
        return true;
    };
    ChooseFile(file);
    scripted.answer_next(platform::IDOK); // OriginCross set
    scripted.answer_next(platform::IDOK); // ATC positions set
    scripted.answer_next(platform::IDOK); // blank lines removed
    scripted.answer_next(platform::IDOK); // EOF appended
    scripted.answer_next(platform::IDOK); // written
    scripted.answer_next(platform::IDYES);
    procedures.WriteOriginCross1Click(false);

    const Lines expected = {
        "STGPAR=1",         "Type=16",       "PRODUCTNO=QX-16-0042", "origincross=89.9808",
        "ATCNO01=100, 200", "ZResolt=0.001", "ATCNO02=300, 400",     "EOF"};
    EXPECT_EQ(confirmed, expected);
    EXPECT_EQ(Sent(), Commands(expected));
    const Lines shown = Shown();
    const Lines boxes = {"OriginCross=89.9808" + Text("S3"),
                         Text("S5"),
                         Text("S7"),
                         Text("S8"),
                         Text("S9"),
                         Text("S39"),
                         Text("S40")};
    EXPECT_EQ(shown, boxes);
    EXPECT_TRUE(State().Proc.PRODUCTNO.empty()) << "the next connection takes the table over";
    EXPECT_EQ(Bytes(file), Joined(chosen));
}

TEST_F(CalibrationTable, WriteNeedsAMeasurementUnlessForced) {
    Open(kTable);
    const std::string file = folder.file("table.ini");
    Write(file, kTable);
    procedures.ConfirmWrite = [](TTBWriteDialog1&) { return true; };
    ChooseFile(file);
    procedures.WriteOriginCross1Click(false);
    EXPECT_EQ(Shown(), Lines{Text("S1")});
    EXPECT_TRUE(Sent().empty());

    procedures.WriteOriginCross1Click(true);
    EXPECT_EQ(Sent(), Commands(kTable));
}

TEST_F(CalibrationTable, WriteDialogCancelledOrEditedSendsWhatTheUserConfirmed) {
    Open(kTable);
    const std::string file = folder.file("table.ini");
    Write(file, kTable);
    ChooseFile(file);
    procedures.ConfirmWrite = [](TTBWriteDialog1&) { return false; };
    procedures.WriteOriginCross1Click(true);
    EXPECT_TRUE(Sent().empty());

    procedures.ConfirmWrite = [](TTBWriteDialog1& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), CalibrationTexts().Text("S2"));
        dialog.Memo1->setPlainText("STGPAR=1\nType=16\nPRODUCTNO=QX-16-0042\n Z=1 \n\nEOF");
        return true;
    };
    procedures.WriteOriginCross1Click(true);
    EXPECT_EQ(Sent(), Commands({"STGPAR=1", "Type=16", "PRODUCTNO=QX-16-0042", "Z=1", "EOF"}));
}

TEST_F(CalibrationTable, InitialiseSendsTheFileAsLoaded) {
    Open(kTable);
    const std::string file = folder.file("table.ini");
    // Blank lines stay (sent as "IW " alone), empty lines are skipped, no "EOF" is added.
    Write(file, {"STGPAR=1", "Type=16", "PRODUCTNO=QX-16-0042", "", "  ", " A=1\t"});
    ChooseFile(file);
    scripted.answer_next(platform::IDYES);
    scripted.answer_next(platform::IDOK);
    scripted.answer_next(platform::IDNO);
    procedures.TBInit1Click();
    EXPECT_EQ(Sent(), Lines({"IC", "IT", "IW STGPAR=1", "IW Type=16", "IW PRODUCTNO=QX-16-0042",
                             "IW ", "IW A=1"}));
}

// Files that would leave the machine unusable: nothing is sent and the file stays as it was.
TEST_F(CalibrationTable, FilesThatDoNotFitTheMachineAreRefusedBeforeAnythingIsSent) {
    Lines too_long = kTable;
    too_long.pop_back();
    while (too_long.size() < 201)
        too_long.push_back("K" + std::to_string(too_long.size()) + "=1");
    too_long.push_back("EOF");
    Lines too_long_line = kTable;
    too_long_line.insert(too_long_line.end() - 1, "K=" + std::string(260, '1'));
    struct Case {
        const char* name;
        Lines file;
        std::string shown;
        int answer = platform::IDYES; // to every question
    } cases[] = {
        {"an ini file", {"[ProcSection]", "Type=16", "EOF"}, Text("S41")},
        {"type line not second", {"STGPAR=1", "PRODUCTNO=QX-16-0042", "Type=16"}, Text("S41")},
        {"another type",
         {"STGPAR=1", "Type=18", "PRODUCTNO=QX-16-0042", "EOF"},
         "The machine is of type 18 and the machine line of type 16."},
        {"another product",
         {"STGPAR=1", "Type=16", "PRODUCTNO=QX-16-0001", "EOF"},
         Text("S43") + "\r\nPRODUCTNO=QX-16-0001 / QX-16-0042",
         platform::IDNO},
        {"more than 200 lines", too_long, Text("S44")},
        {"a line too long to send", too_long_line,
         "The command is too long for the machine (255 characters or more); it was not sent."},
        // Each piece would go out as a command of its own: spindle on, a 250 mm rapid.
        {"carriage returns inside a line",
         {"STGPAR=1", "Type=16", "PRODUCTNO=1234",
          "XYResolt=0.001;0.001\rSR 1\rSP 30\rM 200000,150000", "EOF"},
         "refused.ini holds a control character in line 4. Nothing was written to the machine."},
        {"a line feed alone inside a line",
         {"STGPAR=1", "Type=16", "PRODUCTNO=QX-16-0042", "A=1\x0b\x0cSR 1", "EOF"},
         "holds a control character in line 4."},
    };
    Open(kTable);
    procedures.ConfirmWrite = [](TTBWriteDialog1&) { return true; };
    for (const Case& c : cases)
        for (const bool initialise : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (initialise ? " (initialise)" : " (write)"));
            const std::string file = folder.file("refused.ini");
            Write(file, c.file);
            scripted = platform::ScriptedUserServices();
            ChooseFile(file);
            for (int i = 0; i < 4; ++i)
                scripted.answer_next(c.answer);
            Mark();
            if (initialise)
                procedures.TBInit1Click();
            else
                procedures.WriteOriginCross1Click(true);
            EXPECT_TRUE(Sent().empty());
            EXPECT_TRUE(ShownContaining(c.shown));
            EXPECT_EQ(Bytes(file), Joined(c.file));
        }
}

TEST_F(CalibrationTable, TableOfAnotherProductIsWrittenWhenTheUserConfirmsIt) {
    Open(kTable);
    const Lines other = {"STGPAR=1", "Type=16", "PRODUCTNO=QX-16-0001", "EOF"};
    const std::string file = folder.file("other.ini");
    Write(file, other);
    ChooseFile(file);
    scripted.answer_next(platform::IDYES); // another product: write?
    scripted.answer_next(platform::IDYES); // initialise?
    procedures.TBInit1Click();
    EXPECT_EQ(Sent(), Commands(other));
}

TEST_F(CalibrationTable, WriteCutByALostLinkIsReportedAndNotConfirmed) {
    const int connection = ConnectionCommands(kTable);
    // "IC", "IT" and two lines reach the machine, then it goes away.
    Open(kTable, {"--fault", "close", "--fault-after", std::to_string(connection + 4)});
    const std::string file = folder.file("table.ini");
    Write(file, kTable);
    ChooseFile(file);
    procedures.ConfirmWrite = [](TTBWriteDialog1&) { return true; };
    procedures.WriteOriginCross1Click(true);
    EXPECT_FALSE(ShownContaining(Text("S9")));
    EXPECT_FALSE(Shown().empty()) << "the lost link is reported";
    EXPECT_EQ(Bytes(file), Joined(kTable));
    EXPECT_EQ(State().Proc.PRODUCTNO, "QX-16-0042");
}

} // namespace
} // namespace tarsis_testing
