// The entry of drvsetup: the window, shown on the task bar, and the message loop. An error that
// ends the start (a language file that cannot be read) is shown in the exception box.

#include <exception>
#include <memory>

#include "drvsetup/setup_form.h"
#include "platform/command_line_help.h"
#include "platform/shared_data_seed.h"
#include "platform/vcl/application.h"
#include "platform/vcl/qt_user_services.h"

namespace {

const platform::ProgramHelp kDrvsetupHelp{
    "drvsetup",
    {"", ""},
    {"drvsetup gives this computer's users access to the PCB prototyping machine: it installs "
     "the udev rule for the USB device or serial port of each machine line.",
     "drvsetup は、このコンピューターのユーザーが基板加工機を使えるようにします。各加工機ラインの "
     "USB デバイスまたはシリアルポートの udev ルールをインストールします。"},
    {},
    {"The window describes the system; \"Next\" installs the rule through pkexec, which asks "
     "for the administrator's password.",
     "ウィンドウにシステムの説明を表示します。「次へ」で pkexec を通してルールをインストールします"
     " (管理者のパスワードを尋ねます)。"}};

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = platform::answer_help_or_version(argc, argv, kDrvsetupHelp))
        return *answered;
    Application->Initialize(argc, argv);
    platform::install_qt_user_services();
    // A first start after the installation finds the language files and driver folders here.
    platform::seed_shared_data_folder();
    try {
        auto form = std::make_unique<TForm1>();
        form->OnClose = [] { Application->Terminate(); };
        form->show();
        Application->Run();
    } catch (const std::exception& e) {
        Application->HandleException(e);
    }
    Application->Finalize();
    return 0;
}
