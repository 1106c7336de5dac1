#pragma once

// The camera on the simulated machine's head: while it lives, a thread of the test reads where
// the head stands from the machine's log (the seeds' machine or the GRBL controller, through
// head_source.h) and, each time the head has moved, draws the frame of
// Oculon's picture folder anew where the camera now looks. Oculon shows the folder's frame as
// its camera's, so the next snapshot a program asks for shows the board as a camera over the
// head would, and a loop that moves the head by what it sees closes as on a real machine.
//
// A camera's picture comes a little after the head stopped, and a slow camera's a good while
// after: the follower can give each frame a latency, the frame showing the head where it stood
// that long ago. It tells when the viewer has read the new frame (the folder watched for the
// frame file read whole after it was renamed in), so that a road looks at the picture, as the
// maker does, before it presses a button that takes one.

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "camera_view.h"
#include "head_source.h"

namespace road {

// Where the camera sits: the machine line's work origin on the table ("P1ABS", mm from the
// machine's origin, Y up; on a GRBL controller its work offset) and the camera's offset from the
// spindle ("CMROFFST", mm): the camera looks at the head's point less the offset, as the camera
// view moves the head by the offset to show the spindle's point.
struct CameraMount {
    testing_support::BoardPoint work_origin;
    testing_support::BoardPoint offset;

    // The board point under the spindle with the head at the point.
    testing_support::BoardPoint SpindleAt(const HeadPoint& head) const;
    // The board point the camera looks at with the head at the point.
    testing_support::BoardPoint LookingAt(const HeadPoint& head) const;
};

class CameraFollower {
public:
    // Draws the first frame into `frame_file` at once (where the head stands by the machine's
    // log so far), then follows the head, each frame `latency` after the move.
    CameraFollower(HeadSource head, CameraView view, CameraMount mount, std::string frame_file,
                   std::chrono::milliseconds latency = {});
    ~CameraFollower();
    CameraFollower(const CameraFollower&) = delete;
    CameraFollower& operator=(const CameraFollower&) = delete;

    const CameraMount& Mount() const { return mount_; }
    const CameraView& View() const { return view_; }
    // The head position of the frame in the folder; empty before the first frame was written.
    std::optional<HeadPoint> Shown() const;
    // The head position of the frame the viewer has surely read: the frame file read whole
    // twice since it was renamed in (a read begun before the rename ends once at most).
    std::optional<HeadPoint> Seen() const;
    // A frame could not be written, or the folder cannot be watched.
    bool Failed() const { return failed_; }

private:
    void ShowHead(const HeadPoint& head);
    // The head's position `latency_` ago, from the positions noticed since the last one shown.
    std::optional<HeadPoint> Due();
    // Takes the folder's events so far: renames of the frame and reads of it.
    void TakeEvents();
    void Follow();

    const HeadSource head_;
    const CameraView view_;
    const CameraMount mount_;
    const std::string frame_file_;
    const std::chrono::milliseconds latency_;
    // The head's positions as the log gave them, each with when it was noticed, oldest first
    // (the follower's thread alone).
    struct Noticed {
        std::chrono::steady_clock::time_point at;
        HeadPoint head;
    };
    std::deque<Noticed> noticed_;
    int watch_ = -1; // the folder's inotify descriptor
    mutable std::mutex mutex_;
    std::optional<HeadPoint> shown_;
    std::optional<HeadPoint> seen_;
    // The frames renamed in whose rename the watch has not told yet, oldest first.
    std::deque<HeadPoint> renamed_;
    // The frame the watch last saw renamed in, and how often it was read whole since.
    std::optional<HeadPoint> in_folder_;
    int reads_ = 0;
    std::atomic<bool> failed_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace road
