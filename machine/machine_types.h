#pragma once

// The machine types the suite drives through the command layer, one row each: what the type
// has (a tool changer, a Z level of its own for the camera), how far its axes reach, how fine
// they step, how fast and how briskly they move, and how long its tool changer's cycle takes.
// This one table serves the machine layer (which types talk, change tools, have a camera
// level), the simulated machine (its travel, resolutions and clock) and the process-time
// estimate (the same speeds and accelerations), so that the estimate and the machine's own
// time are counted from the same figures.

namespace machine {

struct TMachineTypeRow {
    int Type = 0;
    bool ToolChanger = false; // changes its tools itself (an ATC)
    bool CameraLevel = false; // the camera has a Z level of its own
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

// clang-format off
inline constexpr TMachineTypeRow kMachineTypes[] = {
//   type  changer camera  travel X, Y   steps XY, Z     max XY, Z    accel XY, Z   change
    {2,    true,   true,   420, 340,     0.001, 0.001,   3000, 600,   1200, 800,    6},
    {6,    false,  false,  300, 320,     0.001, 0.001,   2400, 300,    600, 500,    0},
    {8,    false,  true,   460, 340,     0.001, 0.001,   3000, 600,   1000, 800,    0},
    {10,   false,  true,   360, 330,     0.001, 0.001,   2400, 400,    800, 600,    0},
    {12,   false,  true,   500, 400,     0.001, 0.001,   3600, 600,   1500, 1000,   0},
    {14,   true,   true,   600, 460,     0.001, 0.001,   4800, 900,   2000, 1200,   8},
    {16,   false,  true,   400, 330,     0.001, 0.001,   3000, 600,   1000, 800,    0},
    {18,   true,   true,   520, 420,     0.001, 0.001,   3600, 600,   1500, 1000,   7},
};
// clang-format on

// The row of the type; null for a type the command layer does not drive.
inline const TMachineTypeRow* FindMachineType(int type) {
    for (const TMachineTypeRow& row : kMachineTypes)
        if (row.Type == type)
            return &row;
    return nullptr;
}

} // namespace machine
