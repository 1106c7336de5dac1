// The machine's calibration table as a file of the calibration program: the input is the table
// file, loaded, checked against a machine and corrected at its end as before a write into the
// machine. The corrected table is saved, loaded again and saved again: both files must be the
// same.

#include "CAM/calibration_table.h"

#include "fuzz/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "table.txt");
    tarsis::TTableLines lines;
    if (!tarsis::LoadTableFile(path, lines))
        return 0;
    for (const std::string& line : lines)
        (void)tarsis::TableKey(tarsis::TrimTableLine(line));
    (void)tarsis::CheckTableFor(lines, 16, "");
    (void)tarsis::CorrectTableEnd(lines);
    // An empty table stays empty: the write refuses it as no table.
    fuzz::check(lines.empty() || tarsis::TableComplete(lines),
                "a corrected table ends with its end marker");
    (void)tarsis::CheckTableFor(lines, 18, "1234");
    fuzz::check_round_trip(
        ".txt", [] { return tarsis::TTableLines{}; },
        [](const std::string& p, tarsis::TTableLines& l) { return tarsis::LoadTableFile(p, l); },
        [](const tarsis::TTableLines& l, const std::string& p) {
            return tarsis::SaveTableFile(p, l);
        },
        [](tarsis::TTableLines&) {}, lines);
    return 0;
}
