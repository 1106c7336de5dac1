#include "gcode/program_emitter.h"

#include "gcode/number_text.h"

namespace gcode {

namespace {

std::string comment_text(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (c == '(')
            clean += '[';
        else if (c == ')')
            clean += ']';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            clean += ' ';
        else
            clean += c;
    }
    return clean;
}

} // namespace

void TProgramEmitter::Comment(const std::string& text) {
    out_ << '(' << comment_text(text) << ")\n";
}

void TProgramEmitter::Message(const std::string& text) {
    out_ << dialect_.message_prefix << comment_text(text) << ")\n";
}

void TProgramEmitter::Line(const std::string& text) {
    out_ << text << '\n';
}

bool TProgramEmitter::At(double x, double y) const {
    return x_ && y_ && Thousandths(*x_) == Thousandths(x) && Thousandths(*y_) == Thousandths(y);
}

std::string TProgramEmitter::AxisWord(char letter, std::optional<double> value,
                                      std::optional<double>& axis) {
    if (!value)
        return "";
    const double rounded = RoundedValue(*value);
    if (axis && Thousandths(*axis) == Thousandths(rounded))
        return "";
    axis = rounded;
    return std::string(" ") + letter + NumberText(rounded);
}

std::string TProgramEmitter::MotionWord(Motion motion) {
    static const char* const kWords[] = {"", "G0", "G1", "G2", "G3", "G81", "G83"};
    if (motion == motion_)
        return "";
    motion_ = motion;
    return kWords[static_cast<int>(motion)];
}

std::string TProgramEmitter::FeedWord(double feed) {
    if (feed_ && Thousandths(*feed_) == Thousandths(feed))
        return "";
    feed_ = RoundedValue(feed);
    return " F" + NumberText(feed);
}

void TProgramEmitter::Rapid(std::optional<double> x, std::optional<double> y,
                            std::optional<double> z) {
    const std::string axes = AxisWord('X', x, x_) + AxisWord('Y', y, y_) + AxisWord('Z', z, z_);
    if (axes.empty())
        return;
    const std::string motion = MotionWord(Motion::Rapid);
    out_ << (motion.empty() ? axes.substr(1) : motion + axes) << '\n';
}

void TProgramEmitter::Cut(std::optional<double> x, std::optional<double> y, std::optional<double> z,
                          double feed) {
    const std::string axes = AxisWord('X', x, x_) + AxisWord('Y', y, y_) + AxisWord('Z', z, z_);
    if (axes.empty())
        return;
    const std::string motion = MotionWord(Motion::Cut);
    const std::string line = (motion.empty() ? axes.substr(1) : motion + axes) + FeedWord(feed);
    out_ << line << '\n';
}

void TProgramEmitter::Arc(double x, double y, double cx, double cy, bool clockwise, double feed) {
    // The centre is given from the start the controller has, so that its own radius check
    // sees the arc as drawn; both end words are written, since a full circle moves no axis.
    const double start_x = x_.value_or(0.0), start_y = y_.value_or(0.0);
    const std::string motion =
        MotionWord(clockwise ? Motion::ArcClockwise : Motion::ArcCounterClockwise);
    x_ = RoundedValue(x);
    y_ = RoundedValue(y);
    std::string line = motion.empty() ? "" : motion + " ";
    line += "X" + NumberText(x) + " Y" + NumberText(y) + " I" + NumberText(cx - start_x) + " J" +
            NumberText(cy - start_y) + FeedWord(feed);
    out_ << line << '\n';
}

void TProgramEmitter::DrillCycle(double x, double y, double depth, double retract,
                                 std::optional<double> peck, double feed) {
    const Motion cycle = peck ? Motion::Peck : Motion::Drill;
    const bool first = motion_ != cycle;
    const std::string motion = MotionWord(cycle);
    std::string line = first ? "G98 " + motion : "";
    std::optional<double> x_forced = first ? std::nullopt : x_;
    std::optional<double> y_forced = first ? std::nullopt : y_;
    line += AxisWord('X', x, x_forced) + AxisWord('Y', y, y_forced);
    x_ = RoundedValue(x);
    y_ = RoundedValue(y);
    if (first) {
        line += " Z" + NumberText(depth) + " R" + NumberText(retract);
        if (peck)
            line += " Q" + NumberText(*peck);
        feed_.reset();
        line += FeedWord(feed);
    }
    // A hole at the place of the one before is still drilled: its words are repeated.
    if (line.empty())
        line = " X" + NumberText(x) + " Y" + NumberText(y);
    out_ << (line.front() == ' ' ? line.substr(1) : line) << '\n';
    z_ = RoundedValue(retract);
}

void TProgramEmitter::EndCycles() {
    if (motion_ != Motion::Drill && motion_ != Motion::Peck)
        return;
    out_ << "G80\n";
    motion_ = Motion::None;
}

} // namespace gcode
