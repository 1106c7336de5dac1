#pragma once

// The format and image parameters of an RS-274X file. Each board keeps one, so that artwork read
// from Gerber data can be written back in its own format. Each parameter group has a flag that
// the reader sets when the file gave that parameter.

#include <cstdint>
#include <string>
#include <vector>

namespace cutils {

struct TGerber274Param {
    bool as_given = false;
    char axis_a = 'X'; // the data axis that the file's A axis stands for
    char axis_b = 'Y';

    bool fs_given = false;
    std::int32_t zero_omission = 0; // 1 leading zeros omitted, 2 trailing zeros omitted
    bool absolute = true;
    std::int32_t n_digits = 0;
    std::int32_t g_digits = 0;
    std::int32_t d_digits = 0;
    std::int32_t m_digits = 0;
    // Set by a format statement only (G90/G91 set fs_given too); kept in memory only, never
    // stored.
    bool digits_given = false;
    std::int32_t x_int_digits = 4;
    std::int32_t x_dec_digits = 3;
    std::int32_t y_int_digits = 4;
    std::int32_t y_dec_digits = 3;

    bool mo_given = false;
    bool inch = true; // pens rebuilt from the aperture table are scaled from inch when set

    std::vector<std::string> include_files; // kept in memory only, never stored

    bool ij_given = false;
    std::string ij_a;
    std::string ij_b;

    std::string image_name;

    bool io_given = false;
    double io_x = 0.0;
    double io_y = 0.0;
    // The unit in force where a length parameter (IO, OF) was read: a file may change its unit
    // with MO after it. Kept in memory only, never stored.
    enum TStatedUnit : std::int8_t { kUnitOfFile, kUnitInch, kUnitMillimetre };
    TStatedUnit io_unit = kUnitOfFile;
    TStatedUnit of_unit = kUnitOfFile;

    bool ip_given = false;
    bool positive = true;

    bool ir_given = false;
    double image_rotation = 0.0; // degrees

    std::string knockout;

    bool mi_given = false;
    bool mirror_x = false;
    bool mirror_y = false;

    bool of_given = false;
    double offset_x = 0.0;
    double offset_y = 0.0;

    bool sf_given = false;
    double scale_x = 1.0;
    double scale_y = 1.0;

    std::string plotter_film;

    bool sr_given = false;
    double sr_x = 0.0;
    double sr_y = 0.0;
    double sr_i = 0.0;
    double sr_j = 0.0;

    std::string reserved_text; // carried along unread
    std::string title;         // the first comment line of a written Gerber file

    bool ad_given = false;
    bool reserved_flag_a = true; // carried along unread
    bool reserved_flag_b = true; // carried along unread
};

} // namespace cutils
