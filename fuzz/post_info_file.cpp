// Post information files (.CDM): the input is the file. The posts read are written, read again
// and written again: both written files must be the same.

#include "mware/post_info_table.h"

#include "platform/sysutils.h"

#include "fuzz/round_trip.h"

namespace {

bool read(const std::string& path, mware::TPostInfoTable& table) {
    try {
        return mware::ReadPostInfoFile(path, mware::kPostInfoCount, table);
    } catch (const Exception&) {
        return false; // a value that is no number: refused, naming its key
    }
}

bool write(const mware::TPostInfoTable& table, const std::string& path) {
    try {
        mware::WritePostInfoFile(path, mware::kPostInfoCount, table);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "PostSTD.CDM");
    mware::TPostInfoTable first = mware::EmptyPostInfoTable();
    if (!read(path, first))
        return 0;
    fuzz::check_round_trip(
        ".CDM", [] { return mware::EmptyPostInfoTable(); }, read, write,
        [](mware::TPostInfoTable&) {}, first);
    return 0;
}
