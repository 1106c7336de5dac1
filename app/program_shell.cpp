// The start of a program of the suite over Lumora's shell: one instance per user with its
// process log, the main window and the message loop.

#include "app/program_shell.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <memory>
#include <unistd.h>

#include "app/camera_client_binding.h"
#include "app/machine_link_binding.h"
#include "app/main_window_lifecycle_services.h"
#include "app/process_log.h"
#include "app/progress_window_service.h"
#include "app/single_instance.h"
#include "platform/folders.h"
#include "platform/shared_data_seed.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"
#include "platform/vcl/qt_user_services.h"

namespace {

// Paths given on the command line, made absolute so that the running instance can open them
// from its own folder.
std::vector<std::string> file_arguments(int argc, char** argv) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string path = argv[i];
        if (path.empty())
            continue;
        if (path[0] != '/') {
            char* cwd = ::getcwd(nullptr, 0);
            if (cwd) {
                path = platform::join_path(cwd, path);
                std::free(cwd);
            }
        }
        files.push_back(path);
    }
    return files;
}

// The running window comes to the front and asks for attention.
void bring_to_front(ProgramWindow& program) {
    QWidget* window = program.MainWidget();
    if (window == nullptr)
        return;
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::alert(window, 2500);
}

void take_files(ProgramWindow& program, const std::vector<std::string>& files) {
    if (files.empty())
        return;
    WriteProcessLog("Files handed over: " + files.front());
    program.OpenHandedFiles(files);
}

} // namespace

int RunProgram(int argc, char** argv, const TProgramStart& start) {
    const bool japanese = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
    const std::string application_name = start.ApplicationName();

    platform::InstanceLock lock(InstanceLockName(application_name));
    std::string remembered_line;
    if (lock.Acquire() == platform::InstanceLock::Result::HeldByOther) {
        const int outcome = CheckPreviousProcess(ProcessLogPath(), lock.HolderPid());
        if (outcome != kPreviousTerminated) {
            if (outcome == kPreviousNotTerminated)
                platform::user_services().message_box(PreviousProcessMessage(outcome, japanese),
                                                      "Error", platform::MB_OK);
            platform::SendToInstance(InstanceSocketName(application_name),
                                     file_arguments(argc, argv));
            return -1;
        }
        platform::user_services().message_box(PreviousProcessMessage(outcome, japanese), "",
                                              platform::MB_OK);
        remembered_line = "Force terminates process that unable to exit at previous session";
        lock.AcquireWithin(2000);
    }
    Application->Initialize(argc, argv);
    platform::install_qt_user_services();
    // A first start after the installation finds the default settings and machine lines here;
    // a settings file left empty or unreadable is offered back its default, so the question
    // needs the services above.
    platform::seed_shared_data_folder();
    RotateProcessLog();
    {
        auto window = MakeProgramMainWindow();
        auto machine_link =
            std::make_unique<TMachineLinkBinding>(window->MachineSettings(), window->Loop());
        auto camera_client =
            std::make_unique<TCameraClientBinding>(window->View(), window->Commands());
        if (start.WindowCreated)
            start.WindowCreated(window->Form());
        // Operations that report progress through the services get the progress window.
        TProgressWindowService progress_windows(
            [&window] { return window ? window->MessageText(1017) : ""; },
            [&window] { return window ? window->CaptionFileName() : std::string(); },
            [&window]() -> const QWidget* { return window ? window->MainWidget() : nullptr; });
        const std::vector<std::string> files = file_arguments(argc, argv);
        std::unique_ptr<QSocketNotifier> notifier;
        auto listener =
            lock.Held() ? platform::InstanceListener::Listen(InstanceSocketName(application_name))
                        : nullptr;
        if (listener) {
            notifier =
                std::make_unique<QSocketNotifier>(listener->Descriptor(), QSocketNotifier::Read);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, [&] {
                CallGuarded([&] {
                    std::vector<std::string> handed;
                    while (listener->Receive(handed)) {
                        bring_to_front(*window);
                        take_files(*window, handed);
                    }
                });
            });
        }
        window->SetOnClosed([] { Application->Terminate(); });
        try {
            window->Show();
            if (window->FirstShow(files)) {
                Application->Run();
            }
        } catch (const std::exception& e) {
            Application->HandleException(e);
        }
        window->EndProcess();
        notifier.reset();
        camera_client.reset();
        machine_link.reset();
        window.reset();
    }
    Application->Finalize();
    WriteProcessLog(std::string(kEndOfRunLine) + "\n");
    if (!remembered_line.empty())
        WriteProcessLog(remembered_line);
    return 0;
}
