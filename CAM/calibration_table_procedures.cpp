#include "CAM/calibration_table_procedures.h"

#include "CAM/calibration_table_dialogs.h"
#include "CAM/calibration_table_exchange.h"
#include "machine/machine_messages.h"
#include "machine/machine_state.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <QWidget>

namespace tarsis {

namespace {

constexpr unsigned kInformation = platform::MB_OK | platform::MB_ICONINFORMATION;
// "The table file %s holds a control character in line %d ..."
constexpr int kControlCharacterInTable = 40720;

int box(const std::string& text, const std::string& title, unsigned flags) {
    return platform::user_services().message_box(text, title, flags);
}

} // namespace

TCalibrationTableProcedures::TCalibrationTableProcedures(QWidget* owner, const TDialogTexts& texts)
    : owner_(owner), texts_(texts) {
    TBInitOpenDialog1.Title = "固有情報設定ファイル選択";
    TBInitOpenDialog1.FileName = "*.ini";
    TBInitOpenDialog1.Filter = "*.ini|*.ini|*.*|*.*";
    RunReadDialog = [](TTBReadDialog1& dialog) { dialog.exec(); };
    ConfirmWrite = [](TTBWriteDialog1& dialog) { return dialog.exec() == QDialog::Accepted; };
}

std::string TCalibrationTableProcedures::Title() const {
    return owner_ ? owner_->windowTitle().toStdString() : std::string();
}

void TCalibrationTableProcedures::TBRead1Click() {
    TTBReadDialog1 dialog(owner_);
    dialog.LoadCaptions(CaptionFile);
    RunReadDialog(dialog);
}

bool TCalibrationTableProcedures::ChooseTable(TTableLines& lines) {
    if (!TBInitOpenDialog1.Execute())
        return false;
    if (LoadTableFile(TBInitOpenDialog1.FileName, lines))
        return true;
    platform::user_services().show_message("Cannot read " + TBInitOpenDialog1.FileName, Title(),
                                           platform::MessageStyle::Error);
    return false;
}

// A file that is no table, or the table of another type of machine, would leave the machine
// unusable once written: it is refused before anything is sent.
bool TCalibrationTableProcedures::FitsMachine(const TTableLines& lines, bool ask_product) const {
    const machine::TProcSection& proc = machine::MachineState().Proc;
    const TTableCheck check =
        CheckTableFor(lines, proc.Type, ask_product ? proc.PRODUCTNO : std::string());
    switch (check.Fit) {
    case TTableFit::Fits:
        return true;
    case TTableFit::ControlCharacter:
        machine::ShowNumbered(kControlCharacterInTable,
                              {TBInitOpenDialog1.FileName, static_cast<long long>(check.Line)},
                              Title(), platform::MB_OK | platform::MB_ICONERROR);
        return false;
    case TTableFit::NotATable:
        box(Text("S41"), Title(), platform::MB_OK | platform::MB_ICONERROR);
        return false;
    case TTableFit::TooLong:
        box(Text("S44"), Title(), platform::MB_OK | platform::MB_ICONERROR);
        return false;
    case TTableFit::OtherType:
        // The refusal of the connection to a machine of another type.
        machine::ShowNumbered(40700,
                              {static_cast<long long>(StrToIntDef(TrimTableLine(check.Type), -1)),
                               static_cast<long long>(proc.Type)},
                              "Error", platform::MB_OK | platform::MB_ICONERROR);
        return false;
    case TTableFit::OtherProduct:
        return box(Text("S43") + "\r\nPRODUCTNO=" + check.Product + " / " + proc.PRODUCTNO, Title(),
                   platform::MB_YESNO | platform::MB_ICONWARNING) == platform::IDYES;
    }
    return false;
}

void TCalibrationTableProcedures::PutMeasurements(TTableLines& lines,
                                                  const std::string& title) const {
    double cross = 0;
    if (Measured.OriginCross && Measured.OriginCross(cross)) {
        const std::string value = OriginCrossText(cross);
        box("OriginCross=" + value + Text("S3"), title, kInformation);
        SetTableValue(lines, "OriginCross", value);
    } else
        box(Text("S4"), title, kInformation);
    TPocketPositions pockets;
    if (Measured.AtcPockets && Measured.AtcPockets(pockets)) {
        for (std::size_t i = 0; i < pockets.size(); ++i)
            SetTableValue(lines, AtcPocketKey(static_cast<unsigned>(i + 1)),
                          AtcPocketValue(pockets[i].first, pockets[i].second));
        box(Text("S5"), title, kInformation);
    } else
        box(Text("S6"), title, kInformation);
}

void TCalibrationTableProcedures::WriteOriginCross1Click(bool forced) {
    if (!forced) {
        double cross = 0;
        TPocketPositions pockets;
        const bool have_cross = Measured.OriginCross && Measured.OriginCross(cross);
        const bool have_atc = Measured.AtcPockets && Measured.AtcPockets(pockets);
        if (!have_cross && !have_atc) {
            box(Text("S1"), Title(), platform::MB_OK | platform::MB_ICONERROR);
            return;
        }
    }
    TTableLines lines;
    if (!ChooseTable(lines))
        return;
    TTBWriteDialog1 dialog(owner_);
    dialog.LoadCaptions(CaptionFile);
    if (forced)
        dialog.setWindowTitle(QString::fromStdString(Text("S2")));
    const std::string title = dialog.windowTitle().toStdString();
    if (!FitsMachine(lines, true))
        return;
    if (!forced)
        PutMeasurements(lines, title);
    const TTableEndCorrections corrected = CorrectTableEnd(lines);
    if (corrected.BlankLinesRemoved)
        box(Text("S7"), title, kInformation);
    if (corrected.EofAppended)
        box(Text("S8"), title, kInformation);
    dialog.SetLines(lines);
    if (!ConfirmWrite(dialog))
        return;
    // The lines as the user may have edited them.
    const TTableLines confirmed = MemoLines(*dialog.Memo1);
    if (!FitsMachine(confirmed, false) || WriteMachineTable(confirmed) != 0)
        return;
    box(Text("S9"), Title(), kInformation);
    OfferSettingsRefresh();
}

void TCalibrationTableProcedures::TBInit1Click() {
    TTableLines lines;
    if (!ChooseTable(lines))
        return;
    if (!FitsMachine(lines, true) ||
        box(Text("S10"), Title(), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
            platform::IDYES)
        return;
    if (WriteMachineTable(lines) != 0)
        return;
    box(Text("S11"), Title(), kInformation);
    OfferSettingsRefresh();
}

// With the stored product number cleared, the next connection offers to take the new table
// into PROC.SYS.
void TCalibrationTableProcedures::OfferSettingsRefresh() const {
    if (box(Text("S39"), Title(), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return;
    machine::MachineState().Proc.PRODUCTNO.clear();
    box(Text("S40"), Title(), kInformation);
}

} // namespace tarsis
