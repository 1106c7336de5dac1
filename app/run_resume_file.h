#pragma once

// Where a machining run that did not finish may go on, and the tool wear it caused that the
// post-information file does not hold yet, kept on disk in the machine line's folder
// ("RUNRESUME.SYS", section RunResume) as the run goes: a program that ends in the middle of a
// run, or after a stop, still offers the rest at its next start and counts the cut distances.
//
//   Board, Layer                 the handles of the board and layer machined
//   Record, Path, Element        where to go on
//   Post<n>                      millimetres cut by the tool of post n not yet counted

#include <map>
#include <string>

inline constexpr const char* kRunResumeFileName = "RUNRESUME.SYS";

struct TRunResumeState {
    bool valid = false;
    int board = 0, layer = 0;
    int record = 0, path = 0, element = 0;
    // Cut distance by post, not yet in the post-information table.
    std::map<int, double> uncounted;
};

// The state of the folder's file; an invalid state when there is none or it is damaged.
TRunResumeState ReadRunResume(const std::string& folder);
// Replaces the file whole (an invalid state without uncounted distances removes it); false
// when it cannot be written, the old file then untouched.
bool WriteRunResume(const std::string& folder, const TRunResumeState& state);
