// The TRACE/PAD board file import: the input is a ".pcb" file read into a document through the
// document builder. Whatever the file holds, the import ends with a status and the document
// takes what was read; the document's machining layers are written as a board file again, and
// that file reads back with the same drill holes. (A whole-file round trip is not stable: the
// older program numbers groups from the head's number plus one.)

#include "TraceFile/db_build.h"
#include "TraceFile/tracepad_export.h"
#include "TraceFile/tracepad_import.h"

#include "fuzz/fuzz_support.h"
#include "fuzz/tracepad_document.h"
#include "mware/layer_walk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The flashes of the drill layer: what the export writes as holes.
int drill_flashes(const mware::mware_basis& db) {
    int count = 0;
    for (const auto& board : db.main_model.boards())
        for (const auto& layer : board.layers())
            if (board.prop().board_type == mware::tbDrill && layer.prop().layer_type == mware::tcDrill)
                for (const auto& pattern : layer.patterns())
                    if (mware::is_live(pattern.prop()) &&
                        boost::get<mware::db_cad2::figure_type::flush_type>(
                            &pattern.figure().variant) != nullptr)
                        ++count;
    return count;
}

// The records the export can need for the document, over every board: one per flash, and for
// a chain one per edge (at most a line and an arc per vertex, and the closing line) with a
// group's head and body. A store of this size holds every figure, and a run zero-fills no more
// than the input can use instead of a store of the largest size.
std::int64_t export_records(const mware::mware_basis& db) {
    std::int64_t records = 0;
    for (const auto& board : db.main_model.boards())
        for (const auto& layer : board.layers())
            for (const auto& pattern : layer.patterns()) {
                std::vector<mware::db_cad2::figure_type> leaves;
                pattern.figure().decompose(leaves);
                for (const auto& leaf : leaves) {
                    const auto* chain =
                        boost::get<mware::db_cad2::figure_type::polyarc_type>(&leaf.variant);
                    records += chain ? 2 * static_cast<std::int64_t>(chain->arcs.size()) + 3 : 1;
                }
            }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.pcb");
    static fuzz::TracePadDocument first;
    first.reset();
    tracefile::DbBuild_Begin(first.host);
    const tracefile::TTracePadImportResult result = tracefile::TracePad_ReadFile(path);
    tracefile::DbBuild_End();
    fuzz::check(result.status == 0 || (result.status >= 1000 && result.status <= 1301),
                "the import ends with a known status");

    // The machining layers written and read again keep their figures (the artwork is not
    // written; a document too large for the largest store drops figures and is not compared).
    const std::string again = fuzz::work_folder() + "/again.pcb";
    const tracefile::TTracePadExportResult written =
        tracefile::TracePad_WriteFile(first.db, again, export_records(first.db));
    fuzz::check(written.failed == tracefile::kExportDone, "the export writes its file");
    if (written.records == 0 || written.dropped != 0)
        return 0;
    static fuzz::TracePadDocument second;
    second.reset();
    tracefile::DbBuild_Begin(second.host);
    fuzz::check(tracefile::TracePad_ReadFile(again).status == 0, "a written file reads back");
    tracefile::DbBuild_End();
    fuzz::check(drill_flashes(first.db) == drill_flashes(second.db), "the drill holes come back");
    return 0;
}
