// The camera viewer's snapshot answer text ("temp_capture.txt"): the input is the file, read as
// the camera dialogs read it. A read answer holds finite numbers only (the head is moved by
// them), and what was read, written, read again and written again gives the same text.

#include "camera_link/snapshot_answer.h"

#include "fuzz/round_trip.h"

#include <cmath>
#include <fstream>

namespace {

bool finite(const camera_link::SnapshotAnswer& answer) {
    if (!std::isfinite(answer.value))
        return false;
    for (const camera_link::AnswerEllipse& e : answer.ellipses)
        if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.angle) ||
            !std::isfinite(e.maxDiameter) || !std::isfinite(e.minDiameter))
            return false;
    return true;
}

bool write(const camera_link::SnapshotAnswer& answer, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << camera_link::format_snapshot_answer(answer);
    return static_cast<bool>(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, camera_link::kAnswerTextFile);
    camera_link::SnapshotAnswer first;
    if (!camera_link::read_snapshot_answer(path, first))
        return 0;
    fuzz::check(finite(first), "a read answer holds finite numbers only");
    fuzz::check_round_trip(
        ".txt", [] { return camera_link::SnapshotAnswer{}; },
        [](const std::string& p, camera_link::SnapshotAnswer& a) {
            return camera_link::read_snapshot_answer(p, a);
        },
        write, [](camera_link::SnapshotAnswer&) {}, first);
    return 0;
}
