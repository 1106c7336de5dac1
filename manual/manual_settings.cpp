// Taking over the numeric boxes of a manual dialog: each value is read, checked against its
// range and stored at once, and what a changed value means for the machine is sent. The first
// value that cannot be taken shows why, focuses its box and ends the reading, so nothing
// after it is taken or sent.

#include "Utils/public_messages.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "machine/machine_types.h"
#include "manual/box_reading.h"
#include "manual/jog_machinery.h"
#include "mware/spindle_speed.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <QLineEdit>

#include <cmath>
#include <optional>

namespace manual {
namespace {

// Jog step bound in millimetres, compared after the box has been converted from the display unit.
constexpr double kMaxJogStep = 1500.0;
// Bounds board plus underlay where the machine type's row gives no positive TallStack.
constexpr double kMaxStack = 40.0;
// A smaller difference counts as no change: a value shown in the display unit and read back seldom
// returns bit for bit, and it should not cause a resend.
constexpr double kChanged = 1e-6;
// The calibration program's fixed ranges (mm).
constexpr double kLowestBoard = -10.0;
// This bound is itself excluded. Real lets a value equal to it through, so ApplyZSettings tests
// for equality afterwards.
constexpr double kDeepestCutAbove = -1.0;
constexpr double kDeepestCut = 10.0;
constexpr double kHighestCamera = 50.0;

std::string TextOf(const QLineEdit* box) {
    return box->text().trimmed().toStdString();
}

// Selecting the whole text lets the next keystroke replace the refused value.
void Refuse(QLineEdit* box, int number, const std::vector<mware::TMessageArgument>& arguments) {
    machine::ShowNumbered(number, arguments, "Error", platform::MB_OK | platform::MB_ICONERROR);
    box->setFocus();
    box->selectAll();
}

// A text that is no number: message 40220 and the box focused.
void RefuseNoNumber(QLineEdit* box) {
    // The message table can be null, in which case the same number goes through the machine's own
    // message routine.
    const mware::TPublicMessages* table = mware::public_messages();
    if (table)
        table->ShowMessage(40220, platform::MB_OK | platform::MB_ICONERROR);
    else
        machine::ShowNumbered(40220, {}, "Error", platform::MB_OK | platform::MB_ICONERROR);
    box->setFocus();
}

// Reads one box; nullopt after the error box. Reals come in the display unit.
class TBoxReader {
public:
    // Keeps a reference, so the context must outlive the reader; the methods below create theirs
    // on the stack for one pass.
    explicit TBoxReader(const TJogContext& context) : context_(context) {}

    // whole_range: the range is reported with the integer message (whole millimetres).
    std::optional<double> Real(QLineEdit* box, double minimum, double maximum,
                               bool whole_range = false) {
        double value = 0;
        // The finite test has to come before the range test: NaN compares false with both bounds
        // and would pass as in range.
        if (!TryStrToFloat(TextOf(box), value) || !std::isfinite(value)) {
            RefuseNoNumber(box);
            return std::nullopt;
        }
        // The bounds are in the inner unit, so the conversion comes before the comparison. Both
        // bounds are themselves allowed.
        value = context_.ToInner(value);
        if (value < minimum || value > maximum) {
            RefuseRange(box, minimum, maximum, whole_range);
            return std::nullopt;
        }
        return value;
    }

    // Static and public so that ApplyZSettings can report a value that Real accepted but that lies
    // exactly on an excluded bound.
    static void RefuseRange(QLineEdit* box, double minimum, double maximum, bool whole_range) {
        if (whole_range)
            Refuse(box, 40212, {TextOf(box), std::llround(minimum), std::llround(maximum)});
        else
            Refuse(box, 40219, {TextOf(box), minimum, maximum});
    }

    std::optional<int> Integer(QLineEdit* box, int minimum, int maximum) {
        int value = 0;
        if (!TryStrToInt(TextOf(box), value)) {
            // A speed filled in as "%#.4lf" reads back as a whole number.
            double real = 0;
            // "1200.0000" fails as an integer but is taken here as 1200, while "12.5" is refused.
            // The 2e9 limit keeps the cast below within a 32-bit int, whose maximum is 2147483647.
            if (!TryStrToFloat(TextOf(box), real) || !std::isfinite(real) ||
                real != std::floor(real) || std::fabs(real) > 2e9) {
                RefuseNoNumber(box);
                return std::nullopt;
            }
            value = static_cast<int>(real);
        }
        if (value < minimum || value > maximum) {
            Refuse(box, 40212,
                   {TextOf(box), static_cast<long long>(minimum), static_cast<long long>(maximum)});
            return std::nullopt;
        }
        return value;
    }

    // Speeds are shown as reals in the display unit and kept as whole numbers.
    std::optional<int> Speed(QLineEdit* box) {
        // The range is tested on the real value and the rounding follows, with halves going away
        // from zero: 12.5 is kept as 13.
        const mware::TToolLimits& limits = machine::MachineState().ToolLimits();
        const auto value = Real(box, limits.SpeedLower, limits.SpeedUpper);
        if (!value)
            return std::nullopt;
        return static_cast<int>(std::lround(*value));
    }

private:
    const TJogContext& context_;
};

// The spindle box's range in its unit (thousands of rpm) from the line's bounds in rpm: the
// drill maximum of the current tool's thickness while drilling, else SPDLLIMIT's.
mware::TSpindleUnitRange SpindleBoxRange(const TJogOptions& options, const TJogContext& context) {
    const mware::TToolLimits& limits = machine::MachineState().ToolLimits();
    const int type = context.ProcessType();
    const bool drilling = !options.SpindleRangeOnly && (type == 1 || type == 4);
    // A tool diameter exactly at DrillSpindleBound still takes the thin maximum. The lower bound
    // is SpindleLower in all three cases.
    const std::int32_t upper = !drilling ? limits.SpindleUpper
                               : context.CurrentToolDiameter() > limits.DrillSpindleBound
                                   ? limits.DrillSpindleThick
                                   : limits.DrillSpindleThin;
    return mware::SpindleUnitRange(limits.SpindleLower, upper);
}

} // namespace

// Checks no range; that is left to the caller. On failure mm keeps its old value and the user has
// already been told, so the caller only has to stop.
bool ReadNumberBox(QLineEdit* box, const TJogContext& context, double& mm) {
    double value = 0;
    if (!TryStrToFloat(TextOf(box), value) || !std::isfinite(value)) {
        RefuseNoNumber(box);
        return false;
    }
    mm = context.ToInner(value);
    return true;
}

// Returns 0 when every present box was taken and 1 at the first failure. There is no rollback:
// values stored before the failure stay stored, and so does a value whose sending to the machine
// failed.
int TJogMachinery::ApplyManualSettings() {
    machine::TMachineState& s = State();
    machine::TProcSection& proc = s.Proc;
    TBoxReader read(context_);

    if (boxes_.JogStep) {
        double step = 0;
        if (!ReadNumberBox(boxes_.JogStep, context_, step))
            return 1;
        // Zero is excluded but 1500 is allowed, which Real with its inclusive bounds cannot
        // express, so the step is tested here.
        if (step <= 0 || step > kMaxJogStep) {
            Refuse(boxes_.JogStep, 40212,
                   {TextOf(boxes_.JogStep), 0LL, static_cast<long long>(kMaxJogStep)});
            return 1;
        }
        proc.JogStep = step;
    }
    if (boxes_.RapidSpeed) {
        const auto speed = read.Speed(boxes_.RapidSpeed);
        if (!speed)
            return 1;
        proc.RapidSpeed = *speed;
        // Both speeds are stored, but only one is sent: the rapid speed unless HeadState is 2, the
        // processing speed below when it is 2. Sending both would leave the machine with the wrong
        // one for the present head state.
        if (s.HeadState != 2 && Mach_SetSpeed(proc.RapidSpeed) != 0)
            return 1;
    }
    if (boxes_.ProcSpeed) {
        const auto speed = read.Speed(boxes_.ProcSpeed);
        if (!speed)
            return 1;
        proc.ProcSpeed = *speed;
        if (s.HeadState == 2 && Mach_SetSpeed(proc.ProcSpeed) != 0)
            return 1;
    }
    if (boxes_.DrillWait) {
        const auto wait = read.Integer(boxes_.DrillWait, options_.DrillWaitMinimum, 10000);
        if (!wait)
            return 1;
        proc.DrillWait = *wait;
    }
    if (boxes_.SpindleSpeed) {
        // The range is worked out on each call because it depends on the current process type and
        // tool diameter.
        const mware::TSpindleUnitRange range = SpindleBoxRange(options_, context_);
        const auto speed = read.Integer(boxes_.SpindleSpeed, range.lower, range.upper);
        if (!speed)
            return 1;
        proc.OderRPM = *speed;
        // Sent on every pass, even when unchanged, unlike the Z settings, which are compared
        // first.
        if (Mach_SetSpindleSpeed(proc.OderRPM) != 0)
            return 1;
    }
    // The option and the box are both needed. The count is kept in the machinery itself, not in
    // the Proc section.
    if (options_.TakesShotCount && boxes_.ShotCount) {
        const auto shots = read.Integer(boxes_.ShotCount, 1, 10);
        if (!shots)
            return 1;
        ShotCount = *shots;
    }
    if (options_.TakesZSettings && ApplyZSettings() != 0)
        return 1;
    return 0;
}

// The order of the boxes matters: the board thickness is stored first because the underlay test
// adds it.
int TJogMachinery::ApplyZSettings() {
    machine::TMachineState& s = State();
    machine::TProcSection& proc = s.Proc;
    const mware::TToolLimits& limits = s.ToolLimits();
    TBoxReader read(context_);
    // A machine that clears a taller stack takes a thicker board too, whatever the line says.
    const double tall = machine::MachineTypeRow(proc.Type).TallStack;
    const bool fixed = options_.CalibrationRanges;
    const double stack = tall > 0 ? tall : kMaxStack;

    if (boxes_.BoardThickness) {
        // With the fixed ranges the board may go from -10 up to the stack height. Otherwise
        // THICKLIMIT.x is the lower bound and THICKLIMIT.y the upper one, unless a positive
        // TallStack replaces it.
        const auto board = fixed ? read.Real(boxes_.BoardThickness, kLowestBoard, stack, true)
                                 : read.Real(boxes_.BoardThickness, proc.THICKLIMIT.x,
                                             tall > 0 ? tall : proc.THICKLIMIT.y);
        if (!board)
            return 1;
        // The Z levels are sent again only after a real change, and after BoardT has been stored.
        if (std::fabs(*board - proc.BoardT) >= kChanged) {
            proc.BoardT = *board;
            Mach_SendZLevels();
        }
    }
    if (boxes_.Underlay) {
        double underlay = 0;
        if (!ReadNumberBox(boxes_.Underlay, context_, underlay))
            return 1;
        // The sum counts, not the underlay alone: with a stack of 40 and a board of 1.6, an
        // underlay of 38.4 is the most that fits, and 39 is refused at 40.6.
        if (underlay + proc.BoardT > stack) {
            const std::string text = TextOf(boxes_.Underlay) + " + " +
                                     (boxes_.BoardThickness ? TextOf(boxes_.BoardThickness)
                                                            : std::to_string(proc.BoardT));
            Refuse(boxes_.Underlay, 40212, {text, -10LL, static_cast<long long>(stack)});
            return 1;
        }
        if (std::fabs(underlay - proc.SuteAtu) >= kChanged) {
            proc.SuteAtu = underlay;
            Mach_SendZLevels();
        }
    }
    if (boxes_.CutDepth) {
        const double lower = fixed ? kDeepestCutAbove : limits.DepthLower;
        const double upper = fixed ? kDeepestCut : limits.DepthUpper;
        const auto depth = read.Real(boxes_.CutDepth, lower, upper, fixed);
        if (!depth)
            return 1;
        // Turns the inclusive lower bound into an exclusive one: with the fixed ranges -1 is
        // refused and -0.9 is taken.
        if (*depth <= lower) {
            TBoxReader::RefuseRange(boxes_.CutDepth, lower, upper, fixed);
            return 1;
        }
        // The depth is not stored here as the other values are; Mach_SetCutDepth is handed it
        // instead.
        if (std::fabs(*depth - proc.CutDepth) >= kChanged)
            Mach_SetCutDepth(*depth);
    }
    // Each box is paired with the field it fills, and the position in this array is also the index
    // given to Mach_SetZSpeed.
    const std::pair<QLineEdit*, int*> zspeeds[] = {{boxes_.ZSpeed1, &proc.ZSpeed1},
                                                   {boxes_.ZSpeed2, &proc.ZSpeed2}};
    for (int which = 0; which < 2; ++which) {
        QLineEdit* box = zspeeds[which].first;
        if (!box)
            continue;
        const auto speed = read.Speed(box);
        if (!speed)
            return 1;
        // Speeds are whole numbers by now, so they are compared exactly, without kChanged.
        if (*speed != *zspeeds[which].second) {
            *zspeeds[which].second = *speed;
            Mach_SetZSpeed(which, *speed);
        }
    }
    if (boxes_.CameraHeight) {
        const auto height = read.Real(boxes_.CameraHeight, 0, kHighestCamera, true);
        if (!height)
            return 1;
        // Only stored; no machine call follows a new camera height here.
        if (std::fabs(*height - proc.CMRHEIGHT) >= kChanged)
            proc.CMRHEIGHT = *height;
    }
    return 0;
}

} // namespace manual
