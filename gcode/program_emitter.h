#pragma once

// The lines of a program, word by word, with the controller's modal state kept: a motion word
// only where the motion mode changes, an axis word only where the axis moves, a feed word only
// where the feed changes. Every number goes through NumberText, and the position the emitter
// keeps is the one the controller will have: the rounded one.

#include "gcode/dialect.h"

#include <optional>
#include <ostream>
#include <string>

namespace gcode {

class TProgramEmitter {
public:
    TProgramEmitter(std::ostream& out, const TDialectTraits& dialect)
        : out_(out), dialect_(dialect) {}

    // A comment line; parentheses in the text become brackets, control characters blanks.
    void Comment(const std::string& text);
    // A comment the controller shows the operator where the dialect has such comments.
    void Message(const std::string& text);
    // A line written as it is (modal words that set no motion: "G21 G90", "M5" ...).
    void Line(const std::string& text);

    // Rapid and cutting moves; an axis left out stays. A move that changes no axis is not
    // written.
    void Rapid(std::optional<double> x, std::optional<double> y, std::optional<double> z);
    void Cut(std::optional<double> x, std::optional<double> y, std::optional<double> z,
             double feed);
    // An arc in the XY plane to (x, y) about the centre, from the present position.
    void Arc(double x, double y, double cx, double cy, bool clockwise, double feed);

    // A canned drilling cycle at the hole (G81, or G83 with its peck); the holes after the
    // first of a run repeat only their place. The cycle returns to the retract plane.
    void DrillCycle(double x, double y, double depth, double retract, std::optional<double> peck,
                    double feed);
    // Ends a run of canned cycles (G80).
    void EndCycles();

    // The position as the controller has it (rounded); empty until an axis was set.
    std::optional<double> X() const { return x_; }
    std::optional<double> Y() const { return y_; }
    std::optional<double> Z() const { return z_; }
    // Whether the controller stands at the point, to the program's resolution.
    bool At(double x, double y) const;

private:
    enum class Motion { None, Rapid, Cut, ArcClockwise, ArcCounterClockwise, Drill, Peck };

    // The axis word when the axis moves, and the new position into `axis`.
    static std::string AxisWord(char letter, std::optional<double> value,
                                std::optional<double>& axis);
    std::string MotionWord(Motion motion);
    std::string FeedWord(double feed);

    std::ostream& out_;
    const TDialectTraits& dialect_;
    Motion motion_ = Motion::None;
    std::optional<double> x_, y_, z_, feed_;
};

} // namespace gcode
