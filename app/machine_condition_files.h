#pragma once

// The machine line's files that the user chooses through the main window's file dialogs: a
// machining-condition file (".PRC": the bounds and the three tool tables, in the form of the
// process file) loaded into or saved from the machine settings, and the P3 point loaded from
// or saved to a P3 point file (".P3F": key P3ABS of section ProcSection, "x;y").
//
// Each proposes the file used last and starts in the machine line's folder. A chosen file that
// does not exist is reported with message 20508; a damaged one is reported naming the key and
// changes nothing; a failed save keeps the old file whole and says so.

class TForm1;

// 1 when loaded (the tables marked changed, so that the next save of the machine settings
// writes them), 0 when cancelled, missing or damaged.
int Mach_LoadCondFile(TForm1& form);
// 1 when written, 0 when cancelled or the file cannot be written.
int Mach_SaveCondFile(TForm1& form);
int Mach_LoadP3File(TForm1& form);
int Mach_SaveP3File(TForm1& form);
