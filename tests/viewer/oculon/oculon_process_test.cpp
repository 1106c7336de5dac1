// The snapshot link between two processes: the oculon program on a folder of picture files,
// offscreen and on an X display (Xvfb), a client in the test's process.

#include "camera_link/snapshot_answer.h"
#include "camera_link/snapshot_client.h"

#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Waits for the condition, giving up after a long while (a viewer that never answers must not
// hang the suite); the link itself has no time-outs to test here.
template <class Condition> bool eventually(Condition condition) {
    for (int i = 0; i < 600; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

class OculonProcess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::ensure_shared_data_folder());
        fs::create_directories(dir_.file("frames"));
        fs::copy_file(std::string(QX_TEST_DATA_DIR) + "/pictures/holes_050.jpg",
                      dir_.file("frames/a.jpg"));
    }
    void TearDown() override { camera_link::set_snapshot_pause(nullptr); }

    // Starts the viewer with the environment's display settings, takes one snapshot through
    // the link and ends the viewer.
    bool take_snapshot(const QProcessEnvironment& display, camera_link::SnapshotResult& result) {
        QProcess viewer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& key : display.keys())
            environment.insert(key, display.value(key));
        viewer.setProcessEnvironment(environment);
        viewer.start(QX_OCULON_PATH, {"--pictures", QString::fromStdString(dir_.file("frames"))});
        if (!viewer.waitForStarted() ||
            !eventually([] { return camera_link::FindCameraViewer(); })) {
            viewer.kill();
            viewer.waitForFinished();
            return false;
        }
        const std::string answer =
            platform::join_path(platform::shared_data_folder(), camera_link::kAnswerTextFile);
        camera_link::set_snapshot_pause(
            [&](int) { eventually([&] { return platform::file_exists(answer); }); });
        const bool taken = camera_link::TakeSnapshot("Camera", "S2", result);
        viewer.terminate();
        viewer.waitForFinished();
        return taken;
    }

    testing_support::TempDir dir_;
    testing_support::ScopedEnv documents_{"QXPATH_COMMON_DOCUMENTS", dir_.path()};
    testing_support::ScopedEnv runtime_{"XDG_RUNTIME_DIR", dir_.path()};
    platform::ScriptedUserServices services_;
    platform::ScopedUserServices scoped_{services_};
};

void expect_the_pictures_holes(const camera_link::SnapshotResult& result) {
    EXPECT_EQ(result.picture.size(), QSize(640, 480));
    EXPECT_EQ(result.ellipses.size(), 6u); // holes_050.jpg holds six holes
    // The requested snapshot carries the marker: red along the vertical line at x = 320 (one
    // pixel wide, so JPEG's halved colour resolution pales it), copper colour beside it.
    const QColor marker = result.picture.pixelColor(320, 3);
    const QColor copper = result.picture.pixelColor(330, 3);
    EXPECT_GT(marker.red() - marker.green(), copper.red() - copper.green() + 50)
        << marker.name().toStdString() << " beside " << copper.name().toStdString();
}

TEST_F(OculonProcess, AnswersASnapshotRequestOfAnotherProgram) {
    QProcessEnvironment offscreen;
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    camera_link::SnapshotResult result;
    ASSERT_TRUE(take_snapshot(offscreen, result));
    EXPECT_TRUE(services_.messages().empty());
    expect_the_pictures_holes(result);
}

TEST_F(OculonProcess, StartsOnAnXDisplayAndAnswers) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    // Xvfb picks a free display and writes its number to the given descriptor (its output).
    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray number;
    eventually([&] {
        server.waitForReadyRead(50);
        number += server.readAllStandardOutput();
        return number.contains('\n');
    });
    ASSERT_FALSE(number.trimmed().isEmpty()) << "Xvfb gave no display";
    QProcessEnvironment x11;
    x11.insert("QT_QPA_PLATFORM", "xcb");
    x11.insert("DISPLAY", ":" + QString::fromLatin1(number.trimmed()));
    camera_link::SnapshotResult result;
    const bool taken = take_snapshot(x11, result);
    server.terminate();
    server.waitForFinished();
    ASSERT_TRUE(taken);
    EXPECT_TRUE(services_.messages().empty());
    expect_the_pictures_holes(result);
}

} // namespace
