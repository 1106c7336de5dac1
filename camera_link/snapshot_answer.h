#pragma once

// The snapshot link's names and the viewer's answer: the message name, the request's lParam and
// the three answer files the viewer writes into the shared data folder, first the frame as it
// came ("temp_capture2.jpg"), then the frame with its marks ("temp_capture.jpg"), last the text
// "temp_capture.txt":
//
//   [Capture]
//   Pixel=<pixels of the calibration>
//   Value=<millimetres they measure>
//   Unit=<display unit: 0 mm, 1 inch>
//   EllipseCount=<n>
//   Ellipse<i>OX=, Ellipse<i>OY=, Ellipse<i>Angle=, Ellipse<i>MaxDiameter=, Ellipse<i>MinDiameter=
//
// every line ended by CR LF; lengths and positions in pixels of the picture.

#include <cstdint>
#include <string>
#include <vector>

namespace camera_link {

constexpr const char* kSnapShotMessage = "WMVeltrisOculonTempSnapShot";
constexpr const char* kRawPictureFile = "temp_capture2.jpg";
constexpr const char* kMarkedPictureFile = "temp_capture.jpg";
constexpr const char* kAnswerTextFile = "temp_capture.txt";

// The most ellipses an answer lists.
constexpr int kMaxAnswerEllipses = 100;

// wParam of the message.
constexpr std::uint64_t kTakeSnapshot = 0;
constexpr std::uint64_t kEndSnapshot = 1;

// lParam of a request: the largest diameter in tenths of a millimetre (truncated) in the high
// 16 bits, the smallest in the low 16 bits.
std::int64_t snapshot_lparam(double max_diameter_mm, double min_diameter_mm);
double lparam_max_diameter(std::int64_t lParam);
double lparam_min_diameter(std::int64_t lParam);

// One ellipse of the answer, in picture pixels from the top left corner.
struct AnswerEllipse {
    double x = 0;
    double y = 0;
    double angle = 0;
    double maxDiameter = 0;
    double minDiameter = 0;
};

struct SnapshotAnswer {
    int pixel = 1;
    double value = 1.0;
    int unit = 0;
    std::vector<AnswerEllipse> ellipses;
};

// A real as the answer writes it: six significant digits at most, no trailing zeros or point,
// scientific form below 1e-4 and from 1e6 on, "." whatever the locale.
std::string format_answer_number(double value);

// The text of "temp_capture.txt".
std::string format_snapshot_answer(const SnapshotAnswer& answer);

// Reads the text as the client does: missing keys take their defaults (Pixel 1, Value 1.0,
// Unit 0, no ellipses, coordinates 0). False when the file cannot be read or a number is not a
// finite number.
bool read_snapshot_answer(const std::string& path, SnapshotAnswer& answer);

} // namespace camera_link
