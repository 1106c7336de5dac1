#pragma once

// The two forms of the calibration table exchange: TTBReadDialog1 reads the machine's table
// into its memo on Start (Start turns into Stop while it reads) and saves it on Save;
// TTBWriteDialog1 shows the lines about to be written, editable, for the user to confirm.

#include <QDialog>

#include "CAM/calibration_table.h"
#include "Usrvcl/dialog_texts.h"
#include "platform/vcl/file_dialogs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tarsis {

// The memo's lines as the user sees them.
TTableLines MemoLines(const QPlainTextEdit& memo);
// Offers the save dialog and writes the memo's lines to the chosen file; a file that cannot
// be written is reported and nothing else is lost.
void SaveMemoLines(QWidget& owner, const QPlainTextEdit& memo, TSaveDialog& dialog);

class TTBReadDialog1 : public QDialog {
public:
    explicit TTBReadDialog1(QWidget* owner);

    QPlainTextEdit* Memo1;
    QPushButton* Start1;
    QPushButton* OK1;
    QPushButton* Save1;
    TSaveDialog SaveDialog1{nullptr};
    TDialogTexts VariableList1;

    bool Running() const { return running_; }
    bool LoadCaptions(const std::string& caption_file);

    // Start, or Stop while reading: the read ends after its current line.
    void Start1Click();
    // Saves the lines read; a read that ended before the table's "EOF" is not saved, so that
    // a cut table never replaces a good file and is never written back to a machine.
    void Save1Click();

private:
    void SetIdle(bool idle);

    bool running_ = false;
};

class TTBWriteDialog1 : public QDialog {
public:
    explicit TTBWriteDialog1(QWidget* owner);

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* OK1;
    QPushButton* Cancel1;
    QPushButton* Save1;
    TSaveDialog SaveDialog1{nullptr};

    bool LoadCaptions(const std::string& caption_file);
    void SetLines(const TTableLines& lines);
    void Save1Click();
};

} // namespace tarsis
