#include "road_simulator.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "road_home.h"

namespace road {

namespace {

// A simulator prints its terminal at once; a sanitizer build on a busy machine takes longer.
constexpr int kStartMs = 120000;
constexpr int kStopMs = 15000;

} // namespace

std::unique_ptr<QProcess> StartSimulator(const std::string& program, const QStringList& arguments,
                                         const std::string& errors, std::string& pty) {
    pty.clear();
    auto process = std::make_unique<QProcess>();
    process->setStandardErrorFile(QString::fromStdString(errors), QIODevice::Append);
    process->start(QString::fromStdString(InstalledProgram(program)), arguments);
    if (!process->waitForStarted(kStartMs)) {
        ADD_FAILURE() << program << " did not start: " << process->errorString().toStdString();
        return nullptr;
    }
    while (!process->canReadLine()) {
        if (!process->waitForReadyRead(kStartMs)) {
            ADD_FAILURE() << program << " named no terminal; its errors: " << errors;
            return nullptr;
        }
    }
    pty = process->readLine().trimmed().toStdString();
    return process;
}

void StopSimulator(QProcess* process, bool kill) {
    if (!process || process->state() == QProcess::NotRunning)
        return;
    if (kill)
        process->kill();
    else
        process->terminate();
    if (!process->waitForFinished(kStopMs)) {
        process->kill();
        process->waitForFinished(kStopMs);
    }
}

void PointLinkAt(const std::string& link, const std::string& pty) {
    const std::string next = link + ".next";
    std::error_code ignored;
    std::filesystem::remove(next, ignored);
    std::filesystem::create_symlink(pty, next);
    std::filesystem::rename(next, link);
}

} // namespace road
