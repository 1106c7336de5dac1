#pragma once

// Answers the file dialogs from a script while it lives: each Execute takes the next queued
// path (an empty one cancels) and records what the dialog asked. A dialog that finds the queue
// empty is cancelled, so a test never waits for a window.

#include <deque>
#include <string>
#include <vector>

#include "platform/vcl/file_dialogs.h"

namespace testing_support {

class ScriptedFileChooser {
public:
    ScriptedFileChooser()
        : previous_(SetFileChooser([this](const TFileRequest& request, std::string& path) {
              requests_.push_back(request);
              if (answers_.empty())
                  return false;
              path = answers_.front();
              answers_.pop_front();
              return !path.empty();
          })) {}
    ~ScriptedFileChooser() { SetFileChooser(previous_); }
    ScriptedFileChooser(const ScriptedFileChooser&) = delete;
    ScriptedFileChooser& operator=(const ScriptedFileChooser&) = delete;

    // The next dialog chooses path; an empty path cancels it.
    void choose(const std::string& path) { answers_.push_back(path); }
    void cancel() { answers_.push_back({}); }
    const std::vector<TFileRequest>& requests() const { return requests_; }

private:
    std::deque<std::string> answers_;
    std::vector<TFileRequest> requests_;
    TFileChooser previous_;
};

} // namespace testing_support
