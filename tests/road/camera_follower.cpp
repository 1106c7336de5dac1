#include "camera_follower.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

namespace road {

namespace {

// How often the machine's log and the folder's events are read again: well below the pause
// the programs leave between a move and the picture they take after it.
constexpr std::chrono::milliseconds kLookAgain{10};
// Reads of the frame since its rename after which the viewer surely read the new frame.
constexpr int kReadsToBeSeen = 2;
// The kernel tells an event once when it is the same as the one before it that is still
// unread: two reads of the frame in a row, each ending in a close, would count as one. The
// opens are watched only to stand between the closes, so that each read is told.
constexpr std::uint32_t kWatched = IN_MOVED_TO | IN_CLOSE_NOWRITE | IN_OPEN;

} // namespace

testing_support::BoardPoint CameraMount::SpindleAt(const HeadPoint& head) const {
    return {head.x - work_origin.x, head.y - work_origin.y};
}

testing_support::BoardPoint CameraMount::LookingAt(const HeadPoint& head) const {
    const testing_support::BoardPoint spindle = SpindleAt(head);
    return {spindle.x - offset.x, spindle.y - offset.y};
}

CameraFollower::CameraFollower(HeadSource head, CameraView view, CameraMount mount,
                               std::string frame_file, std::chrono::milliseconds latency)
    : head_(std::move(head)), view_(std::move(view)), mount_(mount),
      frame_file_(std::move(frame_file)), latency_(latency) {
    watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const std::string folder = std::filesystem::path(frame_file_).parent_path().string();
    if (watch_ < 0 || ::inotify_add_watch(watch_, folder.c_str(), kWatched) < 0)
        failed_ = true;
    const HeadPoint start = head_();
    noticed_.push_back({std::chrono::steady_clock::now(), start});
    ShowHead(start);
    thread_ = std::thread([this] { Follow(); });
}

CameraFollower::~CameraFollower() {
    stop_ = true;
    thread_.join();
    if (watch_ >= 0)
        ::close(watch_);
}

std::optional<HeadPoint> CameraFollower::Shown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

std::optional<HeadPoint> CameraFollower::Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

void CameraFollower::ShowHead(const HeadPoint& head) {
    // Marked renamed first: the watch may tell of the rename before this thread goes on.
    {
        std::lock_guard lock(mutex_);
        renamed_.push_back(head);
    }
    if (!view_.Write(frame_file_, mount_.LookingAt(head))) {
        failed_ = true;
        std::lock_guard lock(mutex_);
        renamed_.pop_back();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        shown_ = head;
    }
    // The rename is told at once, before another frame can be renamed in: two renames told
    // together would be told once, and the frame in the folder taken for the one before it.
    if (watch_ >= 0)
        TakeEvents();
}

void CameraFollower::TakeEvents() {
    const std::string name = std::filesystem::path(frame_file_).filename().string();
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = ::read(watch_, buffer, sizeof buffer)) > 0;) {
        for (const char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            if (event->len == 0 || name != event->name)
                continue;
            std::lock_guard lock(mutex_);
            if ((event->mask & IN_MOVED_TO) && !renamed_.empty()) {
                in_folder_ = renamed_.front();
                renamed_.pop_front();
                reads_ = 0;
            } else if ((event->mask & IN_CLOSE_NOWRITE) && in_folder_ &&
                       ++reads_ >= kReadsToBeSeen) {
                seen_ = in_folder_;
            }
        }
    }
}

std::optional<HeadPoint> CameraFollower::Due() {
    const auto now = std::chrono::steady_clock::now();
    const HeadPoint head = head_();
    if (noticed_.empty() || noticed_.back().head != head)
        noticed_.push_back({now, head});
    std::optional<HeadPoint> due;
    while (!noticed_.empty() && noticed_.front().at + latency_ <= now) {
        due = noticed_.front().head;
        if (noticed_.size() == 1)
            break; // kept: the next position is noticed against it
        noticed_.pop_front();
    }
    return due;
}

void CameraFollower::Follow() {
    while (!stop_) {
        if (const std::optional<HeadPoint> due = Due(); due && Shown() != due)
            ShowHead(*due);
        if (watch_ >= 0)
            TakeEvents();
        std::this_thread::sleep_for(kLookAgain);
    }
}

} // namespace road
