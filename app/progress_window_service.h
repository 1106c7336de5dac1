#pragma once

// The progress window for operations that report through the installed user services (the
// engine conversions, board outlines, offsets, the closed-loop check, the narrow-path search):
// while installed, a report that begins when no progress window is open opens one, with the
// abort question and the step texts of the user's language, and the end of the report closes
// it. A command that opens its own window keeps it: the window is then the installed service
// and the reports go to it.

#include <functional>
#include <memory>
#include <string>

#include "platform/user_services.h"

class QWidget;
class TForm12;

class TProgressWindowService : public platform::UserServices {
public:
    // question: the text the abort button asks; caption_file: the caption file of the user's
    // language; main_window: the window the progress window is centred on (may give null).
    // They are asked when a window opens, so what they give may change while installed.
    TProgressWindowService(std::function<std::string()> question,
                           std::function<std::string()> caption_file,
                           std::function<const QWidget*()> main_window = {});
    // Gives the services installed before back.
    ~TProgressWindowService() override;
    TProgressWindowService(const TProgressWindowService&) = delete;
    TProgressWindowService& operator=(const TProgressWindowService&) = delete;

    // The open window; null between reports.
    TForm12* Window() const { return window_.get(); }

    int message_box(const std::string& text, const std::string& caption, unsigned flags) override;
    void progress_begin(const std::string& caption, int maximum) override;
    void progress_step(int position, const std::string& text) override;
    bool progress_cancelled() override;
    void progress_end() override;

private:
    std::function<std::string()> question_;
    std::function<std::string()> caption_file_;
    std::function<const QWidget*()> main_window_;
    platform::UserServices* previous_;
    std::unique_ptr<TForm12> window_;
};
