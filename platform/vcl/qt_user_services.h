#pragma once

// The user services of the programs: message boxes and a progress dialog with a Cancel
// button, shown with Qt.

#include <memory>

#include "platform/user_services.h"

class QProgressDialog;

namespace platform {

class QtUserServices : public UserServices {
public:
    QtUserServices();
    ~QtUserServices() override;

    int message_box(const std::string& text, const std::string& caption, unsigned flags) override;
    void progress_begin(const std::string& caption, int maximum) override;
    void progress_step(int position, const std::string& text) override;
    bool progress_cancelled() override;
    void progress_end() override;

private:
    std::unique_ptr<QProgressDialog> progress_;
};

// Installs the Qt services for the rest of the program (the Qt application must exist).
void install_qt_user_services();

} // namespace platform
