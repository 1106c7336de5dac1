#pragma once

// The surface check: when shown, the machine touches the board surface by itself and the
// dialog shows the board thickness that follows from it, for reading only.

#include <QDialog>

#include "manual/jog_context.h"

#include <string>

class QLineEdit;

class TIDD_SurfaceCheck : public QDialog, private manual::TJogContext {
public:
    // Texts from the caption file when one is given.
    explicit TIDD_SurfaceCheck(QWidget* owner, std::string caption_file = {});

    QLineEdit* IDC_SURFACE;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool measured_ = false;
    std::string caption_file_;
};
