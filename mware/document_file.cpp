#include "mware/document_file.h"

#include "mware/document_height_map.h"
#include "mware/model_codec.h"

#include "platform/file_io.h"
#include "platform/large_pages.h"
#include "platform/sysutils.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

namespace mware {

namespace {

// What a save hands to the system at a time: large enough that the calls cost nothing beside
// the bytes, small enough that the buffer stays in the processor's cache.
constexpr std::size_t save_piece_bytes = std::size_t(1) << 20;

// The folder that would hold the file exists; otherwise the file cannot be created at all.
bool folder_exists_for(const std::string& file_name) {
    const std::filesystem::path folder = std::filesystem::path(file_name).parent_path();
    return folder.empty() || platform::directory_exists(folder.string());
}

// The model slot that a loaded document replaces.
db_cad2& load_target(document_models& database) {
    return database.current_model != 0 ? database.process_model : database.main_model;
}

// Reads up to `count` bytes of the stream into `at`; the number read.
std::size_t read_into(std::ifstream& in, char* at, std::size_t count) {
    in.read(at, static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount());
}

// The header is examined before the rest of the file is read, so a file that is no document
// costs no more than its first bytes. The rest then goes in one read into a buffer of the
// file's size that nothing fills beforehand, and the body is decoded where it lies.
int read_document(std::ifstream& in, TCadFileHeader& header, document_models& database) {
    char head[TCadFileHeader::stored_size];
    const std::size_t head_size = read_into(in, head, sizeof head);
    if (header.Read(std::string_view(head, head_size)) < 0)
        return load_bad_header;
    if (header.major_version != 1 || header.minor_version != 0)
        return load_wrong_version;
    in.clear(); // a file shorter than the header ends the first read
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    in.seekg(static_cast<std::streamoff>(head_size));
    if (end < static_cast<std::streamoff>(head_size) || !in)
        return load_read_error;
    const auto capacity = static_cast<std::size_t>(end);
    const std::unique_ptr<char[]> bytes(new char[capacity]);
    platform::advise_large_pages(bytes.get(), capacity);
    std::memcpy(bytes.get(), head, head_size);
    const std::size_t size =
        head_size + read_into(in, bytes.get() + head_size, capacity - head_size);

    const auto body_at = static_cast<std::size_t>(header.header_size);
    if (body_at > size)
        return load_read_error;
    body_reader r(std::string_view(bytes.get() + body_at, size - body_at));
    db_cad2 model;
    // Bytes after the last board mean the file is not what was saved: the model read is not
    // installed either, so the result and the database agree.
    if (!read_body(r, model) || r.remaining() != 0)
        return load_read_error;
    load_target(database).swap(model);
    // The map belongs to the document: one without a map leaves the board without one.
    if (database.current_model == 0)
        database.board_height_map = read_height_map_section(
            std::string_view(bytes.get(), body_at).substr(std::min(body_at, head_size)));
    return load_ok;
}

// The header, and the board's height map between it and the body when the main model is saved
// with one that fits, up to where the body starts.
void WriteHeader(const TCadFileHeader& header, const document_models& database,
                 std::string& bytes) {
    const std::optional<height_map>& map = database.board_height_map;
    if (database.current_model != 0 || !map || !fits_in_document(*map)) {
        const int body_at = header.Write(bytes);
        bytes.resize(static_cast<std::size_t>(body_at), '\0');
        return;
    }
    const std::string section = height_map_section(*map);
    TCadFileHeader with_map = header;
    with_map.header_size = std::max<std::int32_t>(
        header.header_size,
        static_cast<std::int32_t>(TCadFileHeader::stored_size + section.size()));
    const int body_at = with_map.Write(bytes);
    bytes += section;
    bytes.resize(static_cast<std::size_t>(body_at), '\0');
}

} // namespace

void write_body(body_writer& w, const db_cad2& model) {
    w.write_version(0);
    write_record(w, model);
}

bool read_body(body_reader& r, db_cad2& model) {
    std::int32_t version = 0;
    return r.read_version(version, 0, 0) &&
           read_record(r, model, document_reading(r.remaining()));
}

int LoadDocumentFile(const std::string& file_name, TCadFileHeader& header,
                     document_models& database) {
    std::ifstream in(file_name, std::ios::binary);
    if (!in || platform::directory_exists(file_name))
        throw EInOutError(file_name);
    try {
        return read_document(in, header, database);
    } catch (...) {
        return load_read_error;
    }
}

int SaveDocumentFile(const std::string& file_name, const TCadFileHeader& header,
                     document_models& database) {
    if (!folder_exists_for(file_name))
        throw EInOutError(file_name);
    int result = save_write_error;
    try {
        std::string bytes;
        WriteHeader(header, database, bytes);
        if (database.current_model == 0 && database.BuildCompactModel())
            database.current_model = 1;
        const db_cad2& model = database.CurrentModel();
        // The body goes to the file as it is encoded, through one buffer of a piece's size.
        auto write_pieces = [&bytes, &model](platform::replacement_stream& file) {
            body_writer w(
                bytes, [&file](std::string_view piece) { return file.write(piece); },
                save_piece_bytes);
            write_body(w, model);
            w.flush();
            return w.good();
        };
        platform::write_failure failure;
        if (platform::stream_file_atomically(file_name, write_pieces, failure))
            result = save_ok;
    } catch (...) {
        result = save_write_error;
    }
    database.current_model = 0;
    return result;
}

} // namespace mware
