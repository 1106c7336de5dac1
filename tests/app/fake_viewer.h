#pragma once

// A stand-in for the camera viewer on its own thread: it answers every snapshot request over
// the snapshot link with a fixed picture and ellipse list written into the shared data folder,
// as the viewer would, and counts the requests.

#include "camera_link/message_channel.h"
#include "camera_link/snapshot_answer.h"
#include "camera_link/snapshot_client.h"
#include "platform/file_io.h"
#include "platform/folders.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace camera_testing {

// What the fake viewer writes as its picture.
enum class Picture { Good, Missing, Garbage };

// Answers every snapshot request with a 640 x 480 picture and the ellipses given, at Pixel
// pixels to 1 mm, and counts the requests by wParam.
class FakeViewer : public QThread {
public:
    explicit FakeViewer(std::vector<camera_link::AnswerEllipse> ellipses, int pixel = 10,
                        Picture picture = Picture::Good, QColor colour = Qt::gray)
        : ellipses_(std::move(ellipses)), pixel_(pixel), picture_(picture), colour_(colour) {}
    ~FakeViewer() override {
        quit();
        wait();
    }
    void Begin() {
        start();
        while (!listening_)
            yieldCurrentThread();
    }
    std::atomic<int> takes = 0, ends = 0;

protected:
    void run() override {
        camera_link::MessageChannelServer server(
            camera_link::kSnapShotMessage, [this](std::uint64_t w, std::int64_t) {
                if (w == camera_link::kTakeSnapshot) {
                    Answer();
                    ++takes;
                } else {
                    ++ends;
                }
            });
        listening_ = server.Listen();
        exec();
    }

private:
    void Answer() {
        const std::string folder = platform::shared_data_folder();
        const std::string picture_file = platform::join_path(folder, camera_link::kMarkedPictureFile);
        if (picture_ == Picture::Good) {
            QImage picture(640, 480, QImage::Format_RGB32);
            picture.fill(colour_);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "JPEG");
            platform::write_file_atomically(picture_file, bytes.toStdString());
        } else if (picture_ == Picture::Garbage) {
            platform::write_file_atomically(picture_file, "not a picture");
        }
        platform::write_file_atomically(
            platform::join_path(folder, camera_link::kAnswerTextFile),
            camera_link::format_snapshot_answer({pixel_, 1.0, 0, ellipses_}));
    }
    std::vector<camera_link::AnswerEllipse> ellipses_;
    int pixel_;
    Picture picture_;
    QColor colour_;
    std::atomic<bool> listening_ = false;
};

} // namespace camera_testing
