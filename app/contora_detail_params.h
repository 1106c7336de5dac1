#pragma once

// The engine step dialog: the three outline passes of an engine bridge, one group each, where
// the loop, smoothing and offset steps are switched and their values edited. The dialog holds
// no data of its own; its opener fills it from the bridge's parameter sets and, on OK, reads
// them back.

#include "mware/contora_params.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;

class TForm40 : public QDialog {
public:
    explicit TForm40(QWidget* parent = nullptr);

    // The opener's protocol: every step handler once (each step's edits disabled), then the
    // controls set from the sets, where ticking a step box enables its edits.
    void LoadFromParams(const std::array<mware::contora_cont_params, 3>& params,
                        const std::string& engine_version);
    // Every control's value back into the sets.
    void StoreToParams(std::array<mware::contora_cont_params, 3>& params) const;

    // A step check box's handler: switches the edits of its step by the box's own state.
    void StepCheckBoxClick(QCheckBox* box);
    void Button1Click();

    QCheckBox* CheckBox(int number) const;
    QLineEdit* LabeledEdit(int number) const;
    QLabel* Label4 = nullptr;

private:
    struct Step {
        QCheckBox* box = nullptr;
        std::vector<QLineEdit*> edits;
        bool enabled = true;
    };
    Step* StepOf(QCheckBox* box);

    std::vector<Step> steps_;
};
