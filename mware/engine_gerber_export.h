#pragma once

// The temporary RS-274X files the engine reads: a layer's patterns written with the program's
// own Gerber writer, in the aperture table, macros and format of their board, with the number
// format set to the engine's extract digits (millimetres, absolute, scale 1), every coordinate
// moved by the shift that brings the layer into the engine's work area. The isolation-contour
// and board outline conversions share it.

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "mware/db_cad2.h"

#include "usrcl/io/utils_geom.h"

#include <string>
#include <vector>

namespace mware {

// One (pen index, closed flag, path) triple per path of every pattern, in order; flashes with a
// shape of their own or without pen (kind 3) give nothing. A path of a clear pattern stays
// clear.
std::vector<cutils::TGeomStructure1> EnginePathList(const patterns_type& patterns);

// The board's format block with the engine's number format: digits and decimals for X and Y,
// millimetres, absolute coordinates, scale factors 1.0; every other field kept.
cutils::TGerber274Param EngineGerberParam(const cutils::TGerber274Param& board_param, int digits,
                                          int decimals);

// What one temporary file holds.
struct TEngineGerberSource {
    const std::vector<cutils::TGeomStructure1>* paths = nullptr;
    const std::vector<cutils::TAperture>* apertures = nullptr;
    const cutils::macro_table* macros = nullptr;
    cutils::TGerber274Param param; // already in the engine's number format
    double shift_x = 0.0;
    double shift_y = 0.0;
    std::string layer_name; // the layer comment of the file; empty for the engine's files
};

// Writes the file (an existing one is replaced). False, with `error` saying why, when the file
// cannot be written. A flash whose pen has no aperture raises std::runtime_error from the
// writer.
bool WriteEngineGerber(const std::string& path, const TEngineGerberSource& source,
                       std::string& error);

} // namespace mware
