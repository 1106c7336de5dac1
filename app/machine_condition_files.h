#pragma once

// The machine line's files that the user chooses through the main window's file dialogs: a
// machining-condition file (".PRC": the bounds and the three tool tables, in the form of the
// process file) loaded into or saved from the machine settings, and the P3 point loaded from
// or saved to a P3 point file (".P3F": key P3ABS of section ProcSection, "x;y"), and the post
// information table (the distance management of the tool posts) loaded from or saved to a
// post information file (".CDM").
//
// Each proposes the file used last and starts in the machine line's folder; the post
// information load proposes the settings' post file, its save the file loaded or saved last
// (the settings' post file before any load), each starting in that file's folder. A chosen file that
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
// 1 when the post information file was read into the table, 0 when cancelled, missing or
// damaged (the table as it was).
int Mach_LoadCutLenFile(TForm1& form);
// 1 when the table was written to the chosen file.
int Mach_SaveCutLenFile(TForm1& form);
