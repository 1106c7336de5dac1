#pragma once

// Steps the language walk and the screenshots share: a program switched to the CAM QY mode
// on the simulated machine's line, Oculon started on a folder with one picture, drvsetup
// started with a pkexec that refuses the administrator's password.

#include <QString>

#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace road {

// The Mode menu's caption.
QString ModeMenuCaption(const Language& language);

// Points the machine line at the machine and chooses Mode > CAM QY in the program's main
// window, until its title names `program_title` ("Tarsis", "Lumora") and the mode.
bool SwitchToCamQy(RoadProgram& program, const RoadHome& home, const RoadMachine& machine,
                   const Language& language, const QString& program_title);

// Oculon's start on a folder of the work folder ("frames") that holds one picture.
ProgramStart OculonOnPictures(const RoadHome& home, const Language& language);

// drvsetup's start with a pkexec on PATH that stands in for the administrator's password and
// refuses it: what the user is told is read, nothing is installed.
ProgramStart DrvsetupWithRefusedPassword(const RoadHome& home, const Language& language);

} // namespace road
