// The entry of drvsetup: the window, shown on the task bar, and the message loop. An error that
// ends the start (a language file that cannot be read) is shown in the exception box.

#include <exception>
#include <memory>

#include "drvsetup/setup_form.h"
#include "platform/shared_data_seed.h"
#include "platform/vcl/application.h"
#include "platform/vcl/qt_user_services.h"

int main(int argc, char** argv) {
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
