#include "camera_link/snapshot_client.h"

#include "camera_link/message_channel.h"
#include "camera_link/snapshot_answer.h"

#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include "Utils/public_messages.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/user_services.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace camera_link {
namespace {

// A private shared data folder and runtime folder, the English message table and scripted
// answers for the boxes.
class SnapshotClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::ensure_shared_data_folder());
        ASSERT_TRUE(messages_.LoadDefinitionFile(
            platform::join_path(platform::install_folder(), "mw_messages_e.def")));
        mware::publish_messages(&messages_);
    }
    void TearDown() override { mware::publish_messages(nullptr); }

    std::string data_file(const char* name) const {
        return platform::join_path(platform::shared_data_folder(), name);
    }
    void write_picture(int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
        platform::write_file_atomically(data_file(kMarkedPictureFile), bytes.toStdString());
    }

    testing_support::TempDir dir_;
    testing_support::ScopedEnv documents_{"QXPATH_COMMON_DOCUMENTS", dir_.path()};
    testing_support::ScopedEnv runtime_{"XDG_RUNTIME_DIR", dir_.path()};
    mware::TPublicMessages messages_;
    platform::ScriptedUserServices services_;
    platform::ScopedUserServices scoped_{services_};
};

TEST_F(SnapshotClientTest, NoViewerShowsTheDialogsBoxAndSendsNothing) {
    SnapshotResult result;
    EXPECT_FALSE(FindCameraViewer());
    EXPECT_FALSE(TakeSnapshot("Camera", "S2 text", result));
    ASSERT_EQ(services_.messages().size(), 1u);
    EXPECT_EQ(services_.messages()[0].text, "S2 text");
    EXPECT_EQ(services_.messages()[0].caption, "Camera");
    EXPECT_EQ(services_.messages()[0].flags & platform::MB_ICON_MASK, platform::MB_ICONWARNING);
    EXPECT_FALSE(platform::file_exists(data_file(kAnswerTextFile)));
}

TEST_F(SnapshotClientTest, AMissingOrUnreadablePictureShowsMessage35302) {
    platform::write_file_atomically(data_file(kAnswerTextFile), "[Capture]\r\nEllipseCount=0\r\n");
    SnapshotResult result;
    EXPECT_FALSE(ReadSnapshotResult(result));
    platform::write_file_atomically(data_file(kMarkedPictureFile), "not a picture");
    EXPECT_FALSE(ReadSnapshotResult(result));
    ASSERT_EQ(services_.messages().size(), 2u);
    for (const auto& message : services_.messages())
        EXPECT_EQ(message.text, messages_.GetMessage(35302));
    EXPECT_TRUE(result.picture.isNull());
}

TEST_F(SnapshotClientTest, EllipsesAreMeasuredFromThePicturesMiddle) {
    write_picture(640, 480);
    platform::write_file_atomically(
        data_file(kAnswerTextFile),
        format_snapshot_answer({0, 1.0, 0, {{330, 230, 0, 12, 10}, {320, 240, 5, 8, 8}}}));
    SnapshotResult result;
    ASSERT_TRUE(ReadSnapshotResult(result));
    EXPECT_EQ(result.picture.size(), QSize(640, 480));
    EXPECT_EQ(result.Scale(), 1.0); // Pixel 0 reads as 1 mm per pixel
    ASSERT_EQ(result.ellipses.size(), 2u);
    EXPECT_EQ(result.ellipses[0].x, 10);
    EXPECT_EQ(result.ellipses[0].y, -10);
    EXPECT_EQ(result.ellipses[1].x, 0);
    EXPECT_EQ(result.ellipses[1].angle, 5);
}

TEST_F(SnapshotClientTest, PickEllipseTakesTheNearestWithinTheBounds) {
    snapshot_settings() = SnapshotSettings{};
    const std::vector<ellipse1_t> list = {
        {30, 40, 0, 20, 20},  // 50 px away, 2 mm at 0.1 mm per pixel
        {-40, 30, 0, 20, 20}, // equally near: the first one wins
        {5, 5, 0, 50, 50},    // nearest, but 5 mm is above 4.1
        {1, 1, 0, 0.5, 0.5},  // nearest, but 0.05 mm is below 0.1
        {60, 0, 0, 30, 30},   // 3 mm
    };
    std::optional<ellipse1_t> chosen = PickEllipse(false, list, 0, 0.1);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->x, 30);
    // With a target of 3 mm only the last one is within 0.1 mm.
    chosen = PickEllipse(true, list, 3.0, 0.1);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->x, 60);
    EXPECT_FALSE(PickEllipse(true, list, 2.1, 0.1));
}

TEST_F(SnapshotClientTest, NegativeOrMissingWaitsAre600Ms) {
    SnapshotSettings settings;
    settings.LoadWaits([](const std::string& section, const std::string& key, int fallback) {
        EXPECT_EQ(section, "SystemDefine");
        return key == "SNAP_SHOT_PROCESS_WAIT" ? -5 : fallback;
    });
    EXPECT_EQ(settings.SNAP_SHOT_PROCESS_WAIT, 600);
    EXPECT_EQ(settings.AUTO_SNAP_SHOT_WAIT_MS, 600);
    settings.LoadWaits([](const std::string&, const std::string&, int) { return 250; });
    EXPECT_EQ(settings.SNAP_SHOT_PROCESS_WAIT, 250);
}

// A runtime folder others may enter is no place for the channel: the receiver does not listen
// (a bare name would put its socket into the shared temporary folder), and a sender reaches
// nothing.
TEST_F(SnapshotClientTest, WithoutAPrivateRuntimeFolderNoChannelIsServedOrReached) {
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    const std::string open_folder = dir_.file("run");
    ASSERT_EQ(::mkdir(open_folder.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(open_folder.c_str(), 0777), 0);
    testing_support::ScopedEnv runtime("XDG_RUNTIME_DIR", open_folder);
    const std::string name = "QxSnapshotTestChannel" + std::to_string(::getpid());
    EXPECT_EQ(message_channel_path(name), "");
    bool handled = false;
    MessageChannelServer server(name, [&](std::uint64_t, std::int64_t) { handled = true; });
    EXPECT_FALSE(server.Listen());
    EXPECT_FALSE(server.IsListening());
    EXPECT_EQ(server.Path(), "");
    EXPECT_EQ(send_channel_message(name, 0, 0, 200), SendResult::NoReceiver);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(std::filesystem::is_empty(open_folder));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / name));
}

// The sender waits for the handler as SendMessage does: the handler has run when the send
// returns, with the request's wParam and lParam.
TEST_F(SnapshotClientTest, TheSenderWaitsForTheReceiversHandler) {
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    std::vector<std::pair<std::uint64_t, std::int64_t>> received;
    MessageChannelServer server(
        kSnapShotMessage, [&](std::uint64_t w, std::int64_t l) { received.emplace_back(w, l); });
    ASSERT_TRUE(server.Listen());
    // A second receiver of the same name does not take the channel over.
    MessageChannelServer second(kSnapShotMessage, [](std::uint64_t, std::int64_t) {});
    EXPECT_FALSE(second.Listen());

    std::atomic<bool> done = false;
    std::vector<bool> results;
    std::vector<size_t> seen;
    std::thread sender([&] {
        results.push_back(SendSnapshotRequest(kTakeSnapshot, snapshot_lparam(20, 5)));
        seen.push_back(received.size());
        results.push_back(SendSnapshotRequest(kEndSnapshot, 0));
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    sender.join();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(seen, std::vector<size_t>{1});
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], std::make_pair(std::uint64_t{0}, std::int64_t{(200 << 16) | 50}));
    EXPECT_EQ(received[1].first, 1u);
}

} // namespace
} // namespace camera_link
