// The snapshot link between two processes: the oculon program on a folder of picture files,
// a client in the test's process.

#include "camera_link/snapshot_answer.h"
#include "camera_link/snapshot_client.h"

#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"

#include <QProcess>
#include <QProcessEnvironment>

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

TEST(OculonProcess, AnswersASnapshotRequestOfAnotherProgram) {
    testing_support::TempDir dir;
    testing_support::ScopedEnv documents("QXPATH_COMMON_DOCUMENTS", dir.path());
    testing_support::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path());
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scoped(services);
    ASSERT_TRUE(platform::ensure_shared_data_folder());
    fs::create_directories(dir.file("frames"));
    fs::copy_file(std::string(QX_TEST_DATA_DIR) + "/pictures/holes_050.jpg",
                  dir.file("frames/a.jpg"));

    QProcess viewer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    viewer.setProcessEnvironment(environment);
    viewer.start(QX_OCULON_PATH, {"--pictures", QString::fromStdString(dir.file("frames"))});
    ASSERT_TRUE(viewer.waitForStarted());
    ASSERT_TRUE(eventually([] { return camera_link::FindCameraViewer(); }));

    const std::string answer =
        platform::join_path(platform::shared_data_folder(), camera_link::kAnswerTextFile);
    camera_link::set_snapshot_pause(
        [&](int) { eventually([&] { return platform::file_exists(answer); }); });
    camera_link::SnapshotResult result;
    const bool taken = camera_link::TakeSnapshot("Camera", "S2", result);
    camera_link::set_snapshot_pause(nullptr);
    viewer.terminate();
    viewer.waitForFinished();

    ASSERT_TRUE(taken);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(result.picture.size(), QSize(640, 480));
    EXPECT_EQ(result.ellipses.size(), 6u); // holes_050.jpg holds six holes
}

} // namespace
