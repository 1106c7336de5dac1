#include "platform/vcl/file_dialogs.h"
#include "platform/vcl/file_filter_names.h"

#include <algorithm>

#include <QApplication>
#include <QFileDialog>

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

bool qt_chooser(const TFileRequest& request, std::string& path) {
    // A preset name with a folder of its own starts there; a bare name in the start folder.
    const bool bare = request.file_name.find('/') == std::string::npos;
    const QString start =
        QString::fromStdString(request.file_name.empty() ? request.initial_dir
                               : bare ? request.initial_dir + "/" + request.file_name
                                      : request.file_name);
    const QString title = QString::fromStdString(request.title);
    const QString filter = QString::fromStdString(QtFileFilter(request.filter));
    QWidget* parent = QApplication::activeWindow();
    if (request.multiple) {
        path.clear();
        for (const QString& file : QFileDialog::getOpenFileNames(parent, title, start, filter))
            path += file.toStdString() + "\n";
        return !path.empty();
    }
    const QString chosen = request.kind == TFileRequest::Open
                               ? QFileDialog::getOpenFileName(parent, title, start, filter)
                               : QFileDialog::getSaveFileName(
                                     parent, title, start, filter, nullptr,
                                     request.overwrite_prompt ? QFileDialog::Options()
                                                              : QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return false;
    path = chosen.toStdString();
    return true;
}

TFileChooser& chooser() {
    static TFileChooser installed = qt_chooser;
    return installed;
}

} // namespace

TFileChooser SetFileChooser(TFileChooser next) {
    TFileChooser previous = chooser();
    chooser() = next ? std::move(next) : TFileChooser(qt_chooser);
    return previous;
}

std::string QtFileFilter(const std::string& filter) {
    if (filter.empty())
        return {};
    const std::vector<std::string> parts = split(filter, '|');
    std::string qt;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (const std::string& pattern : split(parts[i + 1], ';'))
            patterns += (patterns.empty() ? "" : " ") + (pattern == "*.*" ? "*" : pattern);
        qt += (qt.empty() ? "" : ";;") + platform::FilterLabelInUserLanguage(parts[i]) + " (" +
              patterns + ")";
    }
    return qt;
}

bool TOpenDialog::Run(TFileRequest::Kind kind, bool overwrite_prompt) {
    TFileRequest request;
    request.kind = kind;
    request.title = Title;
    request.initial_dir = InitialDir;
    request.filter = Filter;
    request.file_name = FileName;
    request.overwrite_prompt = overwrite_prompt;
    request.multiple = kind == TFileRequest::Open && (Options & ofAllowMultiSelect) != 0;
    std::string path;
    if (!chooser()(request, path))
        return false;
    std::vector<std::string> files = request.multiple ? split(path, '\n') : std::vector{path};
    files.erase(std::remove(files.begin(), files.end(), std::string()), files.end());
    if (files.empty())
        return false;
    Files = files;
    FileName = files.front();
    return true;
}

bool TOpenDialog::Execute() {
    return Run(TFileRequest::Open, false);
}

bool TSaveDialog::Execute() {
    return Run(TFileRequest::Save, OverwritePrompt);
}
