// The table-driven Gerber interpreter and the file probes: the input's first byte picks the
// table's settings (units, coordinate mode, digits, drill kind), the rest is the data file. It is
// read block by block through the table, and looked at by the probes that name a file's kind and
// its declared format. Every report must be one of the interpreter's kinds with a sane radius.

#include "engine/gerber/gbr_table.h"
#include "engine/gerber/rs_probe.h"
#include "engine/gerber/tbl_reader.h"

#include "fuzz/fuzz_support.h"

#include <string>

namespace {

void check_report(const tbl_report_t* report) {
    fuzz::check(report->kind >= TBL_APERTURE && report->kind <= TBL_POINT, "report kind");
    if (report->kind == TBL_ARC || report->kind == TBL_CIRCLE)
        fuzz::check(report->radius >= 0, "radius not negative");
}

// Settings from the bits of one byte: inch, incremental, drill data, leading or trailing zeros,
// and the digits on each side of the point.
void table_from_byte(std::uint8_t bits, gbr_table_t* table) {
    (void)gbr_table_init(table); // never null here
    table->units = bits & 1;
    table->coordinate_type = (bits >> 1) & 1;
    table->file_kind = (bits & 4) ? 2 : 0;
    table->zero_suppression = (bits >> 3) & 1;
    table->left_size = 2 + ((bits >> 4) & 3);
    table->right_size = 3 + ((bits >> 6) & 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    gbr_table_t table;
    table_from_byte(data[0], &table);
    const std::string path = fuzz::input_file(data + 1, size - 1, "input.gbr");
    tbl_set_block_hook(nullptr);
    (void)rs_table_read(path.c_str(), &table, check_report, nullptr);

    rs_probe_t probe;
    (void)rs_probe_file(path.c_str(), &probe);
    fuzz::check(probe.kind >= RS_KIND_NONE && probe.kind <= RS_KIND_274X, "probe kind");
    fuzz::check(probe.eob[sizeof probe.eob - 1] == 0, "end-of-block text ends");
    const int32_t kind = rs_probe_kind(path.c_str());
    fuzz::check(kind >= -1 && kind <= 1, "file kind");
    gbr_format_t format;
    (void)gbr_format_init(&format); // a local record is never null
    (void)rs_scan_fs_mo(path.c_str(), &format);
    gbr_table_pool_free();
    return 0;
}
