#pragma once

// The procedures behind the calibration dialog's table buttons: "固有情報 読み出し" (read the
// machine's table into a dialog), "書き込み" (the chosen table file with the measured origin
// cross and ATC pocket positions put in), "固有情報 強制書込" (the file as it is, after the
// blank-line and "EOF" corrections) and "固有情報 初期化" (the file exactly as loaded).
//
// A table file is read and never written by these procedures; only the user's Save writes
// one. Before anything is sent, the file must be a table of the connected machine's type; a
// table of another product number is written only when the user confirms it.

#include "CAM/calibration_table.h"
#include "Usrvcl/dialog_texts.h"
#include "platform/vcl/file_dialogs.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace tarsis {

class TTBReadDialog1;
class TTBWriteDialog1;

using TPocketPositions = std::vector<std::pair<int, int>>;

// What the calibration dialog measured, asked when a write needs it.
struct TTableMeasurements {
    std::function<bool(double& origin_cross)> OriginCross;
    // ATC ready: the ATC inputs were changed and the pocket positions could be computed.
    std::function<bool(TPocketPositions& pockets)> AtcPockets;
};

class TCalibrationTableProcedures {
public:
    TCalibrationTableProcedures(QWidget* owner, const TDialogTexts& texts);

    TTableMeasurements Measured;
    std::string CaptionFile;
    TOpenDialog TBInitOpenDialog1{nullptr};
    // The modal steps, which tests answer without a window: the read dialog run, and the
    // write dialog's confirmation (true for OK).
    std::function<void(TTBReadDialog1& dialog)> RunReadDialog;
    std::function<bool(TTBWriteDialog1& dialog)> ConfirmWrite;

    void TBRead1Click();
    // forced: the "固有情報 強制書込" button, which needs no measurement.
    void WriteOriginCross1Click(bool forced);
    void TBInit1Click();

private:
    std::string Text(const char* key) const { return texts_.Text(key); }
    std::string Title() const;
    bool ChooseTable(TTableLines& lines);
    std::string MachineProduct() const;
    bool FitsMachine(const TTableLines& lines, bool ask_product) const;
    void PutMeasurements(TTableLines& lines, const std::string& title) const;
    void OfferSettingsRefresh() const;

    QWidget* owner_;
    const TDialogTexts& texts_;
};

} // namespace tarsis
