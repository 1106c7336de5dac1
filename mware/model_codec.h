#pragma once

// The stored form of a whole CAD model: the model record, its boards, their layers with the
// patterns, their pens and their properties. The structure of the levels is the geometry
// library's (cad2_io); this file supplies the values' stored forms to it.
//
// Layers of a kind that the document does not keep (tcNotStored) are left out of their board
// together with their property records, so that the file never holds a partial record.

#include "mware/body_reader.h"
#include "mware/body_writer.h"
#include "mware/db_cad2.h"

#include "usrcl/geometric2/cad2_reading.h"

namespace mware {

void write_record(body_writer& w, const db_cad2& model);

// On how many threads a model is read, and the least patterns of a layer decoded on a helper.
using model_reading = usrcl::geometric::cad2_reading;

// How the document loader reads a body of `body_bytes`: on the processors the process may use,
// at most eight; on one, without counting them, when the body cannot hold a layer large enough
// to be handed to a helper.
model_reading document_reading(std::size_t body_bytes);

// Reads a model record into a new model and exchanges it with `model` only when the whole record
// was read; a damaged record (also a pattern whose pen index names no pen of its board) fails
// the reader and leaves `model` as it was. Read on several threads, the model is the same.
bool read_record(body_reader& r, db_cad2& model, const model_reading& how = model_reading());

} // namespace mware
