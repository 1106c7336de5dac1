#include "viewer/oculon_window.h"

#include "camera_link/message_channel.h"
#include "camera_link/snapshot_answer.h"
#include "camera_link/snapshot_client.h"
#include "viewer/capture/picture_folder_source.h"

#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/write_faults.h"

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/user_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace oculon {
namespace {

namespace fs = std::filesystem;
using camera_link::kAnswerTextFile;
using camera_link::kMarkedPictureFile;
using camera_link::kRawPictureFile;

// A viewer on the picture folder source over one synthetic hole picture (holes_020.jpg: holes
// of 15, 30, 55 x 50, 100 and 60 pixels), with its own shared data and runtime folders, a
// calibration of 10 pixels to 1 mm and scripted message boxes.
class OculonWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prepare();
        Build();
        ASSERT_TRUE(window_->Start());
    }
    // The shared data folder with the settings, and the folder of frames.
    void Prepare() {
        ASSERT_TRUE(platform::ensure_shared_data_folder());
        fs::create_directories(frames_);
        fs::copy_file(std::string(QX_TEST_DATA_DIR) + "/pictures/holes_020.jpg",
                      frames_ + "/frame1.jpg");
        platform::write_file_atomically(settings_file(), settings_text_);
    }
    // The window on its source, shown and not yet started.
    void Build() {
        auto texts = std::make_shared<const ViewerTexts>(
            platform::join_path(platform::install_folder(), "oculon.en.ini"));
        window_ = std::make_unique<OculonWindow>(MakeSource(), texts);
        window_->RunModal = [](QDialog&) { return 0; };
        window_->show();
    }
    virtual std::unique_ptr<VideoSource> MakeSource() {
        return std::make_unique<PictureFolderSource>(frames_);
    }
    void TearDown() override {
        window_.reset();
        camera_link::set_snapshot_pause(nullptr);
        camera_link::snapshot_settings() = camera_link::SnapshotSettings{};
    }

    std::string data_file(const char* name) const {
        return platform::join_path(platform::shared_data_folder(), name);
    }
    std::string settings_file() const { return data_file("Visculum.ini"); }
    PictureFolderSource& source() { return static_cast<PictureFolderSource&>(window_->Source()); }

    testing_support::TempDir dir_;
    testing_support::ScopedEnv documents_{"QXPATH_COMMON_DOCUMENTS", dir_.path()};
    testing_support::ScopedEnv runtime_{"XDG_RUNTIME_DIR", dir_.path()};
    std::string frames_ = dir_.file("frames");
    std::string settings_text_ = "[Marker]\r\nCalibrationPixel=10\r\nCalibrationValue=1\r\n";
    platform::ScriptedUserServices services_;
    platform::ScopedUserServices scoped_{services_};
    std::unique_ptr<OculonWindow> window_;
};

long long modified_ns(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec;
}

bool white_at(const QImage& picture, double x, double y) {
    return qGray(picture.pixel(static_cast<int>(x), static_cast<int>(y))) > 180;
}

// The client's whole exchange against the running viewer: request with the bounds 20 and
// 5.5 mm, the wait (here until the viewer has answered), the answer read, the end request.
TEST_F(OculonWindowTest, AClientTakesASnapshotWithItsEllipses) {
    camera_link::snapshot_settings().MaxDiameter = 20.0;
    camera_link::snapshot_settings().MinDiameter = 5.5;
    std::atomic<int> processed = 0;
    camera_link::set_snapshot_pause([&](int) {
        while (processed == 0)
            std::this_thread::yield();
    });
    std::atomic<bool> done = false;
    bool taken = false;
    camera_link::SnapshotResult result;
    std::thread client([&] {
        taken = camera_link::TakeSnapshot("Camera", "S2", result);
        done = true;
    });
    bool frozenWhileAnswered = false;
    while (!done) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (processed == 0 && window_->SnapshotsProcessed() > 0)
            frozenWhileAnswered = window_->SnapshotFrozen();
        processed = window_->SnapshotsProcessed();
    }
    client.join();
    QApplication::processEvents();

    ASSERT_TRUE(taken);
    EXPECT_TRUE(services_.messages().empty());
    EXPECT_TRUE(frozenWhileAnswered);
    EXPECT_FALSE(window_->SnapshotFrozen()); // the end request hid it
    EXPECT_DOUBLE_EQ(window_->MaxDiameter(), 20.0);
    EXPECT_DOUBLE_EQ(window_->MinDiameter(), 5.5);
    EXPECT_FALSE(window_->SnapShotPending());

    // The raw frame first, the marked one second, the text last.
    EXPECT_LE(modified_ns(data_file(kRawPictureFile)), modified_ns(data_file(kMarkedPictureFile)));
    EXPECT_LE(modified_ns(data_file(kMarkedPictureFile)), modified_ns(data_file(kAnswerTextFile)));
    std::string text;
    ASSERT_TRUE(platform::read_file(data_file(kAnswerTextFile), text));
    EXPECT_EQ(text.rfind("[Capture]\r\nPixel=10\r\nValue=1\r\nUnit=0\r\nEllipseCount=5\r\n", 0),
              0u);

    EXPECT_EQ(result.Pixel, 10);
    EXPECT_DOUBLE_EQ(result.Scale(), 0.1);
    ASSERT_EQ(result.ellipses.size(), 5u);
    // Marked: the holes of 10 mm (100 px) and 6 mm (60 px); listed but not marked: 1.5 mm,
    // 3 mm and the one whose smaller diameter (50 px) is below 5.5 mm.
    const QImage& picture = result.picture;
    for (const camera_link::ellipse1_t& e : result.ellipses) {
        const double x = e.x + picture.width() / 2, y = e.y + picture.height() / 2;
        const bool marked = e.minDiameter * 0.1 >= 5.5 && e.maxDiameter * 0.1 <= 20.0;
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_EQ(white_at(picture, x + 3, y), marked);
        EXPECT_EQ(white_at(picture, x, y - 3), marked);
    }
    int markedCount = 0;
    for (const camera_link::ellipse1_t& e : result.ellipses)
        markedCount += e.minDiameter * 0.1 >= 5.5 && e.maxDiameter * 0.1 <= 20.0;
    EXPECT_EQ(markedCount, 2);
    // The marker is drawn into the requested snapshot: its vertical line at x = 320.
    EXPECT_EQ(window_->FrozenSnapshot().pixelColor(320, 2), QColor(Qt::red));
}

// A folder of pictures in the formats Qt reads besides JPEG is a camera as well, its format
// named by its pictures; a folder without a picture is none.
TEST(PictureFolder, EveryPictureFormatQtReadsIsAFrame) {
    struct Case {
        const char* file;
        const char* format; // nullptr: no camera
    } const cases[] = {{"a.png", "PNG"},
                       {"b.BMP", "BMP"},
                       {"c.jpg", "JPG"},
                       {"d.pgm", "PGM"},
                       {"notes.txt", nullptr}};
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        const std::string folder = dir.file("frames");
        fs::create_directories(folder);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::white);
        if (c.format)
            ASSERT_TRUE(picture.save(QString::fromStdString(folder + "/" + c.file)));
        else
            testing_support::write_file(folder + "/" + c.file, "no picture");
        PictureFolderSource source(folder);
        const std::vector<std::string> names = source.DeviceNames();
        if (!c.format) {
            EXPECT_TRUE(names.empty() || !source.Open(names[0])) << c.file;
            continue;
        }
        ASSERT_EQ(names.size(), 1u) << c.file;
        ASSERT_TRUE(source.Open(names[0])) << c.file;
        const std::vector<VideoMode> modes = source.Modes();
        ASSERT_EQ(modes.size(), 1u) << c.file;
        EXPECT_EQ(modes[0].width, 40) << c.file;
        EXPECT_EQ(modes[0].subtype, c.format) << c.file;
        source.StopPreview();
    }
}

// A frame written under another name and renamed over the shown one, as a program that draws
// the camera's picture anew writes it, is the next frame; the half-written file under its
// other name is never one.
TEST(PictureFolder, AFrameRenamedOverTheShownOneIsTheNextFrame) {
    testing_support::TempDir dir;
    const std::string folder = dir.file("frames");
    fs::create_directories(folder);
    const std::string frame = folder + "/frame.pgm";
    const auto write_frame = [&](Qt::GlobalColor colour) {
        QImage picture(40, 30, QImage::Format_Grayscale8);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(frame + ".part"), "PGM"));
        fs::rename(frame + ".part", frame);
    };
    ASSERT_NO_FATAL_FAILURE(write_frame(Qt::white));
    PictureFolderSource source(folder);
    QColor shown;
    source.OnFrame = [&](const QImage& picture) { shown = picture.pixelColor(20, 15); };
    ASSERT_EQ(source.DeviceNames().size(), 1u);
    ASSERT_TRUE(source.Open(source.DeviceNames()[0]));
    EXPECT_EQ(shown, QColor(Qt::white));
    for (const Qt::GlobalColor colour : {Qt::black, Qt::darkGray, Qt::white}) {
        ASSERT_NO_FATAL_FAILURE(write_frame(colour));
        ASSERT_TRUE(source.NextFrame());
        EXPECT_EQ(shown.rgb(), QColor(colour).rgb());
    }
    // A frame being written under its other name is no frame of the folder.
    testing_support::write_file(frame + ".part", "P5\n40 30\n255\n");
    ASSERT_TRUE(source.NextFrame());
    EXPECT_EQ(shown, QColor(Qt::white));
    source.StopPreview();
}

TEST_F(OculonWindowTest, ARequestWithLParamZeroListsAllAndMarksNone) {
    window_->HandleSnapShotMessage(camera_link::kTakeSnapshot, 0);
    ASSERT_TRUE(source().NextFrame());
    camera_link::SnapshotAnswer answer;
    ASSERT_TRUE(camera_link::read_snapshot_answer(data_file(kAnswerTextFile), answer));
    ASSERT_EQ(answer.ellipses.size(), 5u);
    QImage marked(QString::fromStdString(data_file(kMarkedPictureFile)));
    for (const camera_link::AnswerEllipse& e : answer.ellipses)
        EXPECT_FALSE(white_at(marked, e.x + 3, e.y));
    // Any other wParam changes nothing.
    window_->HandleSnapShotMessage(2, 0);
    EXPECT_TRUE(window_->SnapshotFrozen());
}

TEST_F(OculonWindowTest, ShowsTheFramesWithTheMarkerInItsColour) {
    ASSERT_TRUE(source().NextFrame());
    const QImage shown = window_->ShownPicture();
    EXPECT_EQ(shown.size(), QSize(640, 480));
    EXPECT_EQ(shown.pixelColor(320, 10), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(330, 10), QColor(Qt::red));
    EXPECT_FALSE(services_.messages().size());
}

TEST_F(OculonWindowTest, ALostDeviceStopsThePictureAndKeepsTheOldAnswer) {
    platform::write_file_atomically(data_file(kAnswerTextFile), "old");
    fs::remove_all(frames_);
    EXPECT_FALSE(source().NextFrame());
    EXPECT_FALSE(source().Previewing());
    ASSERT_EQ(services_.messages().size(), 1u);
    EXPECT_EQ(services_.messages()[0].text, "The connection to the camera was lost.");
    // A request now finds no picture: nothing is written, the pending mark waits.
    window_->HandleSnapShotMessage(camera_link::kTakeSnapshot, camera_link::snapshot_lparam(4, 1));
    EXPECT_TRUE(window_->SnapShotPending());
    std::string text;
    ASSERT_TRUE(platform::read_file(data_file(kAnswerTextFile), text));
    EXPECT_EQ(text, "old");
}

TEST_F(OculonWindowTest, ChoosingTheRunningCameraRebuildsItAndTheFormatWaitsForAPicture) {
    int shown = 0;
    window_->RunModal = [&shown](QDialog&) {
        ++shown;
        return static_cast<int>(QDialog::Accepted);
    };
    window_->Source1Click();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(source().Previewing());
    EXPECT_EQ(source().CurrentDevice(), "Pictures frames");
    EXPECT_EQ(source().ModeIndex(), 0);
    window_->Format1Click();
    EXPECT_EQ(shown, 2);
    source().StopPreview();
    window_->Format1Click(); // no live picture: nothing is shown
    EXPECT_EQ(shown, 2);
}

TEST_F(OculonWindowTest, CalibrationInInchesShowsLengthsInInches) {
    window_->findChild<QComboBox*>("Calibrate5")->setCurrentIndex(1);
    window_->findChild<QLineEdit*>("Calibrate3")->setText("100");
    window_->findChild<QLineEdit*>("Calibrate4")->setText("0.1");
    window_->Calibrate1Click();
    EXPECT_EQ(window_->findChild<QLineEdit*>("CircleRadius4")->text(), "0.20000");
    EXPECT_EQ(window_->findChild<QLineEdit*>("CircleRadius3")->text(), "200");
    window_->HandleSnapShotMessage(camera_link::kTakeSnapshot, 0);
    ASSERT_TRUE(source().NextFrame());
    camera_link::SnapshotAnswer answer;
    ASSERT_TRUE(camera_link::read_snapshot_answer(data_file(kAnswerTextFile), answer));
    EXPECT_EQ(answer.unit, 1);
    EXPECT_EQ(answer.pixel, 100);
    EXPECT_NEAR(answer.value, 2.54, 1e-9);
}

TEST_F(OculonWindowTest, BadCalibrationTextsAreRefused) {
    window_->findChild<QLineEdit*>("Calibrate3")->setText("0");
    window_->Calibrate1Click();
    window_->findChild<QLineEdit*>("Calibrate3")->setText("20");
    window_->findChild<QLineEdit*>("Calibrate4")->setText("one");
    window_->Calibrate1Click();
    ASSERT_EQ(services_.messages().size(), 2u);
    EXPECT_EQ(services_.messages()[0].text, "The pixel count of the conversion must be 1 or more.");
    EXPECT_EQ(services_.messages()[1].text,
              "The conversion value must be a floating-point number.");
    window_->close();
    const TMemIniFile ini(settings_file());
    EXPECT_EQ(ini.ReadInteger("Marker", "CalibrationPixel", 0), 20); // the count stays set
    EXPECT_EQ(ini.ReadFloat("Marker", "CalibrationValue", 0), 1.0);
}

TEST_F(OculonWindowTest, ClosingWritesTheSettingsAndTheCamera) {
    window_->close();
    const TMemIniFile ini(settings_file());
    EXPECT_EQ(ini.ReadInteger("Marker", "CircleRadius", 0), 100);
    EXPECT_EQ(ini.ReadInteger("Marker", "Color", 0), 255);
    EXPECT_EQ(ini.ReadString("VCapSource", "Name", ""), "Pictures frames");
    EXPECT_EQ(ini.ReadInteger("VCapSource", "Format", -1), 0);
    std::string text;
    ASSERT_TRUE(platform::read_file(settings_file(), text));
    EXPECT_NE(text.find("\r\n"), std::string::npos);
}

// The picture folder as a camera that records: the recording is the file the source was told
// to write (or none, as a backend that failed writes none), complete when it stops.
class RecordingFolderSource : public PictureFolderSource {
public:
    RecordingFolderSource(std::string folder, bool writes)
        : PictureFolderSource(std::move(folder)), writes_(writes) {}
    bool StartRecording(const std::string& path) override {
        if (writes_ && !testing_support::write_file(path, "new recording"))
            return false;
        recording_ = true;
        return true;
    }
    void StopRecording() override {
        recording_ = false;
        if (OnRecordingStopped)
            OnRecordingStopped();
    }
    bool Recording() const override { return recording_; }

private:
    bool writes_;
    bool recording_ = false;
};

class OculonRecordingTest : public OculonWindowTest {
protected:
    std::unique_ptr<VideoSource> MakeSource() override {
        return std::make_unique<RecordingFolderSource>(frames_, writes_);
    }
    // Records and saves to the chosen file, which holds an older recording.
    void RecordOnto(const std::string& chosen) {
        testing_support::write_file(chosen, "old recording");
        window_->AskRecordingName = [chosen](const QString&) {
            return QString::fromStdString(chosen);
        };
        window_->Capture1Click();
        ASSERT_TRUE(source().Recording());
        window_->Capture2Click();
    }
    std::vector<std::string> left_recordings() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(platform::shared_data_folder()))
            if (entry.path().filename().string().rfind("TMP", 0) == 0)
                names.push_back(entry.path().string());
        return names;
    }

    bool writes_ = true;
    testing_support::TempDir saved_;
};

TEST_F(OculonRecordingTest, TheSavedRecordingReplacesTheChosenFile) {
    RecordOnto(saved_.file("board.avi"));
    EXPECT_EQ(testing_support::file_contents(saved_.file("board.avi")), "new recording");
    EXPECT_TRUE(left_recordings().empty());
    EXPECT_TRUE(services_.messages().empty());
}

// The old file was deleted before the new one was moved: a move that failed lost both the old
// file and, for the user, the recording. Now the chosen file stays until the whole recording
// replaces it, and a failure is told.
TEST_F(OculonRecordingTest, ASaveThatFailsKeepsTheChosenFileAndTheRecording) {
    {
        testing_support::WriteFaultAt fault(platform::write_step::rename);
        RecordOnto(saved_.file("board.avi"));
    }
    EXPECT_EQ(testing_support::file_contents(saved_.file("board.avi")), "old recording");
    const std::vector<std::string> left = left_recordings();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(testing_support::file_contents(left[0]), "new recording");
    ASSERT_EQ(services_.messages().size(), 1u);
    EXPECT_EQ(services_.messages()[0].text,
              "The recording could not be saved; the file chosen is as it was, and the "
              "recording stays in the data folder.\n" +
                  left[0] + "\n" + saved_.file("board.avi") + ": Input/output error");
}

// A camera whose recordings come to nothing.
class OculonLostRecordingTest : public OculonRecordingTest {
protected:
    OculonLostRecordingTest() { writes_ = false; }
};

TEST_F(OculonLostRecordingTest, ARecordingTheCameraDidNotWriteLeavesTheChosenFile) {
    RecordOnto(saved_.file("board.avi"));
    EXPECT_EQ(testing_support::file_contents(saved_.file("board.avi")), "old recording");
    ASSERT_EQ(services_.messages().size(), 1u);
    EXPECT_NE(services_.messages()[0].text.find(": No such file or directory"), std::string::npos)
        << services_.messages()[0].text;
}

// The snapshot link's socket lives in the runtime folder; one that others may enter is no
// place for it, and the viewer says so instead of serving elsewhere.
class OculonRuntimeFolderTest : public OculonWindowTest {
protected:
    void SetUp() override {
        Prepare();
        ASSERT_EQ(::mkdir(shared_runtime_.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(shared_runtime_.c_str(), 0777), 0);
        Build();
    }

    std::string shared_runtime_ = dir_.file("run");
    testing_support::ScopedEnv open_runtime_{"XDG_RUNTIME_DIR", shared_runtime_};
};

TEST_F(OculonRuntimeFolderTest, ARuntimeFolderOthersMayEnterIsToldAndNotServed) {
    EXPECT_FALSE(window_->Start());
    ASSERT_EQ(services_.messages().size(), 1u);
    EXPECT_EQ(services_.messages()[0].text,
              "The snapshot requests cannot be answered: the runtime folder is not private to "
              "this user.\n" +
                  shared_runtime_ + ": mode 0777 instead of 0700");
    EXPECT_TRUE(fs::is_empty(shared_runtime_));
    EXPECT_FALSE(camera_link::channel_has_receiver(camera_link::kSnapShotMessage));
}

} // namespace
} // namespace oculon
