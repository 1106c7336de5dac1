#pragma once

// A driver listening in a private folder of the test, and a client that runs a script against
// it on a thread of its own while this thread runs the event loop that the driver answers on
// (and the modal loops that the script's clicks open).

#include <gtest/gtest.h>

#include <QJsonArray>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/ui_driver/driver_server.h"
#include "support/temp_dir.h"
#include "support/ui_driver_client.h"

namespace ui_driver_testing {

using testing_support::UiDriverClient;

// Waits for the condition, giving up after a long while so that a lost event fails the test
// instead of hanging it.
template <class Condition> bool eventually(Condition condition) {
    for (int i = 0; i < 1500; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(server_.Listen(QString::fromStdString(folder_.file("driver")), error))
            << error.toStdString();
    }

    // Runs the script with a connected client while the event loop runs here.
    void Drive(const std::function<void(UiDriverClient&)>& script) {
        EXPECT_TRUE(testing_support::DriveFromThread(folder_.file("driver"), script))
            << "the client could not connect";
    }

    testing_support::TempDir folder_;
    ui_driver::DriverServer server_;
};

// The answer, which must be a success.
inline QJsonObject Ok(UiDriverClient& client, const QJsonObject& request) {
    const QJsonObject answer = client.Call(request);
    EXPECT_TRUE(answer.value("ok").toBool())
        << QJsonDocument(request).toJson(QJsonDocument::Compact).toStdString() << " -> "
        << answer.value("error").toString().toStdString();
    return answer;
}

// The error of an answer that must be a refusal.
inline std::string Refused(UiDriverClient& client, const QJsonObject& request) {
    const QJsonObject answer = client.Call(request);
    EXPECT_FALSE(answer.value("ok").toBool())
        << QJsonDocument(request).toJson(QJsonDocument::Compact).toStdString();
    return answer.value("error").toString().toStdString();
}

// The text of the widget at the path, "" when there is none.
inline QString TextAt(UiDriverClient& client, const QString& window, const QJsonArray& path) {
    const QJsonObject answer = client.Call({{"cmd", "find"}, {"window", window}, {"path", path}});
    return answer.value("widget").toObject().value("text").toString();
}

inline bool WindowShown(UiDriverClient& client, const QString& title) {
    for (const QJsonValue& window : client.Call({{"cmd", "windows"}}).value("windows").toArray())
        if (window.toObject().value("title").toString() == title)
            return true;
    return false;
}

} // namespace ui_driver_testing
