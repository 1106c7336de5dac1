#pragma once

// The machine types the suite drives, one row each: which kind of machine it is (how the link
// talks to it), what the type has (a tool changer, a Z level of its own for the camera, an
// intermediate head level, a solder feeder, a parameter memory), which manual dialog serves
// it and what the dialogs show of it, how far its axes reach, how fine they step, how fast
// and how briskly they move, and how long its tool changer's cycle takes. This one table
// serves the machine layer, the dialogs, the simulated machine (its travel, resolutions and
// clock) and the process-time estimate (the same speeds and accelerations), so that the
// estimate and the machine's own time are counted from the same figures. A new type is one
// row; a new kind of machine one value of TMachineKind and its implementation of the machine
// interface (machine/machine_interface.h).

namespace machine {

// No machine line is set up: its settings were never read.
inline constexpr int kNoMachineType = 0;

// How the link talks to the machine.
enum class TMachineKind {
    Seeds, // the seeds' command language, one command line and its answer at a time
    Grbl,  // a GRBL 1.1 controller over serial: G-code streamed, real-time commands beside it
};

// The type of a GRBL 1.1 controller's line (the 3018 class and most hobby milling machines).
inline constexpr int kGrblMachineType = 20;

// The manual dialog of the type: the standard one, the compact one of the machines without a
// camera level and ATC, or the one of the high-level machines without a camera view.
enum class TManualDialogKind { Standard, Compact, HighLevel };

struct TMachineTypeRow {
    int Type = 0;
    TMachineKind Kind = TMachineKind::Seeds;
    TManualDialogKind ManualDialog = TManualDialogKind::Standard;
    bool ToolChanger = false; // changes its tools itself (an ATC)
    bool CameraLevel = false; // the camera has a Z level of its own
    // The head stops at Z level 1 between up and the cut level (else it goes straight through).
    bool LevelOne = true;
    // The manual dialogs show and take the ATC pocket; the calibration dialog does so too.
    bool PocketShown = true;
    bool CalibrationPocket = true;
    // The camera's picture in the dialogs (the camera offset set-up of the calibration program).
    bool CameraView = true;
    bool SolderFeeder = false;    // takes the solder feed command
    bool ParameterMemory = false; // its parameter memory is uploaded at connection
    // The tool check measures with a jig of a typed height (else it has the air buttons).
    bool ToolCheckJig = true;
    // The manual dialog's standard hole procedure.
    bool StandardHole = true;
    // A stack of board and jig higher than the usual one that the head clears, mm (0: the usual
    // one); it bounds the board thickness too, in place of the line's own limit.
    double TallStack = 0;
    // Travel from the origin, mm.
    double TravelX = 0;
    double TravelY = 0;
    // mm per step of the XY axes and of Z (the machine's XYResolt and ZResolt).
    double XyStep = 0.001;
    double ZStep = 0.001;
    // The fastest speeds the axes reach, mm/min: a faster speed asked for is run at these.
    double MaxXySpeed = 0;
    double MaxZSpeed = 0;
    // How briskly the axes speed up and brake, mm/s^2.
    double XyAcceleration = 0;
    double ZAcceleration = 0;
    // One cycle of the tool changer, seconds (types without one: 0).
    double ToolChangeSeconds = 0;
};

// How fast and how briskly a machine's axes move: the row's figures, or what the machine
// itself reports (a GRBL controller's $110-$112 and $120-$122).
struct TMotionLimits {
    double MaxXySpeed = 0;     // mm/min
    double MaxZSpeed = 0;      // mm/min
    double XyAcceleration = 0; // mm/s^2
    double ZAcceleration = 0;  // mm/s^2
};

inline TMotionLimits MotionLimitsOf(const TMachineTypeRow& row) {
    return {row.MaxXySpeed, row.MaxZSpeed, row.XyAcceleration, row.ZAcceleration};
}

// Short names of the table's kinds and dialogs.
namespace type_table {
inline constexpr TMachineKind S = TMachineKind::Seeds;
inline constexpr TMachineKind G = TMachineKind::Grbl;
inline constexpr TManualDialogKind Std = TManualDialogKind::Standard;
inline constexpr TManualDialogKind Cmp = TManualDialogKind::Compact;
inline constexpr TManualDialogKind High = TManualDialogKind::HighLevel;

// clang-format off
// The columns: type, kind, manual dialog; tool changer, camera level, level 1, pocket shown,
// calibration pocket, camera view, solder feeder, parameter memory, tool check jig, standard
// hole; tall stack; travel X, Y; steps XY, Z; max speeds XY, Z; accelerations XY, Z; change.
inline constexpr TMachineTypeRow kRows[] = {
    {2,  S, Std,  true , true , true , true , true , true , false, false, true , true ,  0, 420, 340, 0.001, 0.001, 3000, 600, 1200,  800, 6},
    {6,  S, Cmp,  false, false, false, true , true , false, true , false, false, true ,  0, 300, 320, 0.001, 0.001, 2400, 300,  600,  500, 0},
    {8,  S, Std,  false, true , true , false, false, true , true , false, true , true ,  0, 460, 340, 0.001, 0.001, 3000, 600, 1000,  800, 0},
    {10, S, Std,  false, true , true , false, false, true , true , false, true , true , 80, 360, 330, 0.001, 0.001, 2400, 400,  800,  600, 0},
    {12, S, Std,  false, true , true , false, false, true , true , false, true , true ,  0, 500, 400, 0.001, 0.001, 3600, 600, 1500, 1000, 0},
    {14, S, High, true , true , true , true , true , false, true , false, true , false,  0, 600, 460, 0.001, 0.001, 4800, 900, 2000, 1200, 8},
    {16, S, Std,  false, true , true , false, true , true , true , true , true , true ,  0, 400, 330, 0.001, 0.001, 3000, 600, 1000,  800, 0},
    {18, S, Std,  true , true , true , true , true , true , false, true , true , true ,  0, 520, 420, 0.001, 0.001, 3600, 600, 1500, 1000, 7},
    // kGrblMachineType, GRBL 1.1: the firmware's own defaults ($100-$102, $110-$112,
    // $120-$122, $130-$132), which the controller's $$ overrides at connection.
    {20, G, Cmp,  false, false, false, false, false, false, false, false, true , true ,  0, 200, 200, 0.004, 0.004,  500, 500,   10,   10, 0},
};
// clang-format on
} // namespace type_table

inline constexpr const auto& kMachineTypes = type_table::kRows;

// The row of the type; null for a type the suite does not drive.
inline const TMachineTypeRow* FindMachineType(int type) {
    for (const TMachineTypeRow& row : kMachineTypes)
        if (row.Type == type)
            return &row;
    return nullptr;
}

// The row of the type, or for a type without one a row of the usual values (no changer, no
// camera level, the standard dialog showing everything): what the dialogs assume of a type
// the table does not know.
inline const TMachineTypeRow& MachineTypeRow(int type) {
    static constexpr TMachineTypeRow usual{};
    const TMachineTypeRow* row = FindMachineType(type);
    return row ? *row : usual;
}

// Whether the line's machine can probe the board's surface: a GRBL controller always has its
// probe input (G38.2); a seeds' machine only where the surface check is fitted (the line's
// SurfaceOption is 1).
inline bool ProbesSurface(int type, int surface_option) {
    return MachineTypeRow(type).Kind == TMachineKind::Grbl || surface_option == 1;
}

} // namespace machine
