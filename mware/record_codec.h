#pragma once

// The stored form of the property records of the CAD model and of the board's Gerber format,
// aperture and macro records. Every record begins with its version word; the writers write 0,
// except 1 for the pattern properties, and the readers accept only the versions they know.
//
// Some members are not stored and read back as a new record has them: the undo stamps and
// element marks of a pattern, the third kind code and the view state of a layer (its third kind
// code follows from a numbering mark), the view state and pen marks of a board, and the include
// files of a Gerber block. Layer kinds are stored in a numbering without the kind 5.
//
// Readers change their target only when the whole record was read.

#include "Utils/aperture.h"
#include "mware/body_reader.h"
#include "mware/body_writer.h"
#include "Utils/gerber274_param.h"
#include "mware/prop_board.h"
#include "mware/prop_layer.h"
#include "mware/prop_pattern.h"
#include "mware/prop_pen.h"

#include <cstdint>

namespace mware {

// The stored code of an in-memory layer kind, and back. Kinds 0 to 4 are stored as they are;
// 5 and above (taken as unsigned) are stored one lower, so 5 and 6 share the code 5 and read
// back as 6. The kind 20 has no stored form (its code would be that of 19); boards leave such
// layers out.
std::int32_t stored_layer_kind(std::int32_t kind);
std::int32_t layer_kind_from_stored(std::int32_t stored);

void write_record(body_writer& w, const Prop_Pen& prop);
void write_record(body_writer& w, const Prop_Pattern& prop);
void write_record(body_writer& w, const Prop_Layer& prop);
// Leaves out the layer property records of layers that the document does not keep.
void write_record(body_writer& w, const Prop_Board& prop);
void write_record(body_writer& w, const cutils::TGerber274Param& param);
void write_record(body_writer& w, const cutils::TAperture& aperture);
void write_record(body_writer& w, const cutils::TMacroPolygon<double>& polygon);
void write_record(body_writer& w, const cutils::TPolygonPoint<double>& point);
void write_record(body_writer& w, const cutils::TGBMacroAperture& macro);

bool read_record(body_reader& r, Prop_Pen& prop);
// Clears psElementMarks: the file holds no element marks.
bool read_record(body_reader& r, Prop_Pattern& prop);
bool read_record(body_reader& r, Prop_Layer& prop);
bool read_record(body_reader& r, Prop_Board& prop);
bool read_record(body_reader& r, cutils::TGerber274Param& param);
bool read_record(body_reader& r, cutils::TAperture& aperture);
bool read_record(body_reader& r, cutils::TMacroPolygon<double>& polygon);
bool read_record(body_reader& r, cutils::TPolygonPoint<double>& point);
bool read_record(body_reader& r, cutils::TGBMacroAperture& macro);

// True for a layer that the document file keeps.
inline bool is_stored_layer(const Prop_Layer& prop) {
    return prop.layer_type != tcNotStored;
}

} // namespace mware
