// Project files (.kq2): the input is the file, read into a database of its own. What was read is
// saved, read again and saved again: both saved files must be the same.

#include "engine/project/project_file.h"
#include "engine/commands/commands.h"
#include "engine/layers/engine_db.h"

#include "fuzz/round_trip.h"

namespace {

struct database_t {
    db_t db{};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = engine_init() == 0;
    (void)started;
    const std::string path = fuzz::input_file(data, size, "input.kq2");
    database_t first;
    if (pfile_load_into(&first.db, path.c_str()) == 0) {
        fuzz::check_round_trip(
            ".kq2", [] { return database_t{}; },
            [](const std::string& p, database_t& d) {
                return pfile_load_into(&d.db, p.c_str()) == 0;
            },
            [](const database_t& d, const std::string& p) {
                return pfile_save_from(const_cast<db_t*>(&d.db), p.c_str()) == 0;
            },
            [](database_t& d) { (void)db_clear_projects(&d.db); }, first); // never null
    }
    (void)db_clear_projects(&first.db); // never null
    return 0;
}
