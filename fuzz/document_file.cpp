// Document files (.vlt): the input is the file. A document read is saved, read again and saved
// again: both saved files must be the same.

#include "mware/document_file.h"
#include "mware/document_models.h"

#include "platform/sysutils.h"

#include "fuzz/round_trip.h"

namespace {

class database : public mware::document_models {
public:
    bool BuildCompactModel() override { return false; }
};

bool load(const std::string& path, mware::TCadFileHeader& header, database& db) {
    try {
        return mware::LoadDocumentFile(path, header, db) == mware::load_ok;
    } catch (const Exception&) {
        return false;
    }
}

bool save(const std::string& path, const mware::TCadFileHeader& header, database& db) {
    db.current_model = 0;
    return mware::SaveDocumentFile(path, header, db) == mware::save_ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.vlt");
    mware::TCadFileHeader header;
    database db;
    if (!load(path, header, db))
        return 0;
    const std::string once = fuzz::work_folder() + "/once.vlt";
    const std::string twice = fuzz::work_folder() + "/twice.vlt";
    fuzz::check(save(once, header, db), "a document read can be saved");
    mware::TCadFileHeader header_back;
    database back;
    fuzz::check(load(once, header_back, back), "a saved document reads back");
    fuzz::check(save(twice, header_back, back), "a document read back can be saved");
    fuzz::check(fuzz::file_text(once) == fuzz::file_text(twice),
                "a saved document reads back to the same file");
    return 0;
}
