/*
 * Readies the machine's manual settings and then runs one measuring dialog over the jog dialog
 * that asked for it. The three functions keep one order: message box if there is one,
 * ApplyManualSettings, then a dialog built on the stack with the owner as parent. A nonzero result
 * from ApplyManualSettings returns before that dialog is constructed.
 */
#include "app/check_dialogs.h"

#include "Usrvcl/modal_runner.h"
#include "app/height_adjust_dialog.h"
#include "app/surface_check_dialog.h"
#include "app/tool_check_dialog.h"
#include "machine/machine_messages.h"
#include "manual/jog_machinery.h"
#include "platform/user_services.h"

namespace {

constexpr int kToolCheckNote = 35201;
constexpr int kSurfaceCheckQuestion = 35203;

std::string title_of(const QDialog& dialog) {
    return dialog.windowTitle().toStdString();
}

} // namespace

void RunToolCheck(QDialog& owner, manual::TJogMachinery& jog, const std::string& caption_file) {
    machine::ShowNumbered(kToolCheckNote, {}, title_of(owner),
                          platform::MB_OK | platform::MB_ICONINFORMATION);
    if (jog.ApplyManualSettings() != 0)
        return;
    TIDD_TOOLCHECK check(&owner, caption_file);
    Usrvcl::RunModal(check);
}

void RunSurfaceCheck(QDialog& owner, manual::TJogMachinery& jog,
                     const std::string& caption_file) {
    // Asked before the settings are applied, so any answer but OK leaves the jog side untouched.
    if (machine::ShowNumbered(kSurfaceCheckQuestion, {}, title_of(owner),
                              platform::MB_OKCANCEL | platform::MB_ICONQUESTION) != platform::IDOK)
        return;
    if (jog.ApplyManualSettings() != 0)
        return;
    TIDD_SurfaceCheck check(&owner, caption_file);
    Usrvcl::RunModal(check);
}

bool RunHeightAdjust(QDialog& owner, manual::TJogMachinery& jog,
                     const std::string& caption_file) {
    if (jog.ApplyManualSettings() != 0)
        return false;
    TJqZPoslDlg adjust(&owner, caption_file);
    Usrvcl::RunModal(adjust);
    // RunModal's result is dropped, so a dialog the user cancelled also gives true.
    return true;
}
