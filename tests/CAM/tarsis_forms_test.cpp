// Tarsis's own forms in place of the dialog library's windows, chosen by its program policy:
// the distance form of the two-point distance and the process-time view of the machining
// command, each driven through Tarsis's main window offscreen and filled for a small job.

#include "CAM/infor_distance_dialog.h"
#include "CAM/tarsis_policy.h"
#include "CAM/view_process_time_dialog.h"
#include "app/machining_run_command.h"
#include "dialog_test_support.h"
#include "edit_command_driver.h"
#include "machining_run_fixture.h"
#include "mware/process_time.h"
#include "mware/process_time_view.h"
#include "mware/program_ini.h"
#include "platform/dialogs/dialogs.h"
#include "view_document_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

namespace {

using tarsis::TForm16;
using tarsis::TForm46;

TEST(TarsisForms, OnlyTarsisPolicyBringsItsOwnForms) {
    EXPECT_FALSE(LumoraProgram().Forms.ProcessTime);
    EXPECT_FALSE(LumoraProgram().Forms.Distance);
    EXPECT_FALSE(TarsisProgram().Forms.Distance) << "the names alone, without the forms";
    const TProgramPolicy tarsis = tarsis::TarsisPolicy();
    EXPECT_EQ(tarsis.Program, "Tarsis");
    EXPECT_TRUE(tarsis.CalibrationBuild());
    const auto distance = tarsis.Forms.Distance(nullptr);
    EXPECT_NE(dynamic_cast<TForm16*>(distance.get()), nullptr);
    const auto view = tarsis.Forms.ProcessTime(nullptr, 30, 40);
    auto* form = dynamic_cast<TForm46*>(view.get());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->pos(), QPoint(30, 40)) << "at the dialogs' position";
    EXPECT_FALSE(form->isVisible()) << "shown by the estimate's first values only";
}

// The main window under Tarsis's policy, started as Tarsis starts it.
class TarsisDistance : public ViewDocumentTest {
protected:
    void SetUp() override {
        ChooseProgram(tarsis::TarsisPolicy());
        ViewDocumentTest::SetUp();
        form->ComboBox1->SetItemIndex(1); // millimetres
        form->ComboBox1Select(form->ComboBox1);
    }
    void TearDown() override { ChooseProgram(LumoraProgram()); }
};

TEST_F(TarsisDistance, TwoPointsAreShownInTarsisDistanceForm) {
    std::vector<std::string> texts;
    bool library_window = true;
    EditCommandDriver driver(*form);
    driver.Click({0, 0})
        .Click({3, -4})
        .Click({1, 1})
        .Click({1, 3})
        .During([&] {
            const auto forms = form->Handle()->findChildren<TForm16*>();
            library_window = !dialogs::InforDistanceDialogTexts().empty();
            if (forms.size() != 1)
                return;
            const TForm16& f = *forms.front();
            texts = {f.windowTitle().toStdString(),        f.Label[0]->text().toStdString(),
                     f.Label[1]->text().toStdString(),     f.Label[2]->text().toStdString(),
                     f.LabeledEdit1->text().toStdString(), f.LabeledEdit2->text().toStdString(),
                     f.LabeledEdit3->text().toStdString(), f.visible ? "shown" : "hidden"};
        })
        .Escape();
    form->RunAction(form->Action("Dist2Points"));
    EXPECT_TRUE(driver.Finished());
    EXPECT_FALSE(library_window) << "Tarsis does not use the library's distance window";
    // The second pair of points, in the captions of the main window's caption file.
    const std::vector<std::string> expected{form->CaptionText("Form16Title", "計測＜距離＞"),
                                            form->CaptionText("Form16Edit1Text", "距離"),
                                            form->CaptionText("Form16Edit2AltText", "X :"),
                                            form->CaptionText("Form16Edit3AltText", "Y :"),
                                            "2.000",
                                            "0.000",
                                            "2.000",
                                            "shown"};
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(form->Handle()->findChildren<TForm16*>().empty()) << "freed with the command";
}

// A small job machined on the simulated machine of type 8 under Tarsis's policy.
class TarsisProcessTime : public MachiningRunTest {
protected:
    void SetUp() override {
        ChooseProgram(tarsis::TarsisPolicy());
        MachiningRunTest::SetUp();
        AddPath(cam_.top_layer, {{10, -10}, {20, -10}}, 0);
        AddPath(cam_.top_layer, {{30, -10}, {30, -20}}, 0);
        const std::string ini = folder_.file("tarsis.ini");
        std::ofstream(ini) << "[Study]\nVISIBLE_PROCESS_TIME_DEBUG_WINDOW=1\n";
        mware::SetProgramIniFile(ini);
    }
    void TearDown() override {
        mware::SetProgramIniFile("");
        MachiningRunTest::TearDown();
        ChooseProgram(LumoraProgram());
    }
    static TForm46* ShownForm() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<TForm46*>(widget))
                return form;
        return nullptr;
    }
    static std::string Seconds(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%5.2f", value);
        return text;
    }
};

TEST_F(TarsisProcessTime, TheMachiningCommandFillsTarsisProcessTimeView) {
    std::map<std::string, std::string> fields;
    bool visible = false, library_window = true;
    const ScopedUser user([&](QDialog& dialog) {
        if (dialog.objectName() == "IDD_TOOL_CHG" && fields.empty()) {
            library_window = dialogs::GetProcessTimeDialogStatus();
            if (TForm46* view = ShownForm()) {
                visible = view->isVisible();
                for (QLabel* label : view->findChildren<QLabel*>())
                    if (label->objectName().startsWith("StaticText"))
                        fields[label->objectName().toStdString()] = label->text().toStdString();
            }
        }
        dialog.done(1);
        return 1;
    });
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    EXPECT_FALSE(library_window) << "Tarsis does not use the library's process-time window";
    EXPECT_TRUE(visible) << "shown when the tool's paths were timed";
    ASSERT_EQ(fields.size(), 8u);
    // The tool's speeds in mm/s, the last path's pattern at index 1, and at the end the whole
    // estimate in the remaining time; the head time stays empty.
    const mware::TToolParamSet& params = form_->CadBasis.tool_params;
    EXPECT_EQ(fields["StaticText6"], Seconds(params.rapid_speed / 60));
    EXPECT_FALSE(fields["StaticText7"].empty());
    EXPECT_EQ(fields["StaticText2"], "1");
    EXPECT_EQ(fields["StaticText3"],
              Seconds(mware::TotalProcessTime(form_->MachiningRun->RunPaths)));
    EXPECT_NE(fields["StaticText3"], Seconds(0));
    EXPECT_EQ(fields["StaticText5"], "");
    EXPECT_EQ(ShownForm(), nullptr) << "freed after the run";
    EXPECT_EQ(mware::ProcessTimeView(), nullptr);
}

} // namespace
