#pragma once

// What went wrong with a height map, its file, its probing or its use, and the text a user
// reads for it in their language. The functions return a problem instead of showing one, so
// the machining run, the G-code output and the tests each report it their own way.

#include <string>

namespace mware {

enum class height_map_fault {
    none,
    bad_spacing,      // the spacing is not a positive number
    bad_area,         // the area is not finite or has a negative size
    too_many_points,  // the spacing is far too fine for the area
    unmeasured_point, // a point of the map has no Z (at x, y)
    no_surface,       // the probe found no surface at x, y
    probe_failed,     // the probe could not measure at x, y (detail says why)
    bad_probe_height, // the probe gave a height at x, y that is not a number
    stopped,          // the user stopped the probing
    bad_path,         // a move of the path has a coordinate that is not a number (line)
    bad_tolerance,    // the chord tolerance is not a number of at least 0.0001 mm
    file_unreadable,  // the file cannot be read (detail: the system's reason)
    file_unwritable,  // the file cannot be written (detail: the system's reason)
    bad_file,         // the file is not a height map (line and flaw say where and what)
};

// What the reader found wrong on a line of a height map file; shown after the line number.
enum class height_map_file_flaw {
    header,        // the first line is not "# qxpath height map 1"
    missing_field, // the line should hold a named field (the name follows)
    bad_number,    // a value is not a number
    bad_grid,      // origin, size, spacing and counts do not make a grid
    row_length,    // a row has not one value per column
    rows_missing,  // the file ends before the last row
    extra_text,    // text after the last row
};

struct height_map_problem {
    height_map_fault fault = height_map_fault::none;
    double x = 0, y = 0; // the point, for the point faults
    long line = 0;       // the file line (from 1) or the path move (from 1; 0 the start)
    height_map_file_flaw flaw = height_map_file_flaw::header; // for bad_file
    std::string detail; // the field a bad_file line lacks, the probe's or the system's words
    std::string file;   // the file, for the file faults

    explicit operator bool() const { return fault != height_map_fault::none; }
};

// The text of the problem in the user's language (platform::GetUserPrimaryLangID: Japanese for
// 17, English otherwise); coordinates in millimetres with three decimals.
std::string describe(const height_map_problem& problem, int primary_language);

} // namespace mware
