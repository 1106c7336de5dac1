#include "mware/file_kind_detection.h"

#include "mware/cad_file_header.h"
#include "mware/program_ini.h"

#include "platform/file_io.h"
#include "platform/folders.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace mware {

namespace {

constexpr std::size_t kTracePadHeaderSize = 32;
constexpr char kTracePadFormatName[] = "TRACE/PAD Ver1.0";

bool logging_on() {
    bool on = false;
    GetIniValueBool("Study", "AUTODETERMINE_DEBUG", on);
    return on;
}

class FileLog : public cutils::TDetectionLog {
public:
    void Write(const std::string& text) override { WriteAutoDetermineLog(text); }
};

std::int32_t little_endian_int32(const unsigned char* bytes) {
    const std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

} // namespace

bool IsDocumentFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string bytes(TCadFileHeader::stored_size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    TCadFileHeader header;
    return header.Read(bytes) >= 1024;
}

bool IsTracePadPcbFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[kTracePadHeaderSize] = {};
    if (!in || !in.read(reinterpret_cast<char*>(header), sizeof header))
        return false;
    // The name field is 24 bytes, its text ended by a zero byte.
    const bool name_matches =
        std::memcmp(header, kTracePadFormatName, sizeof kTracePadFormatName) == 0;
    return name_matches && little_endian_int32(header + 24) == 1;
}

cutils::TFileKind AutoDetermineFileKind(const std::string& path, std::string& read_text) {
    read_text.clear();
    if (!platform::file_exists(path))
        return cutils::kFileKindUnknown;
    cutils::TDetectionLog* log = AutoDetermineLog();

    const std::string extension = platform::file_extension(path);
    if (extension == ".pvlt" || extension == ".vlt" || extension == ".VLT" ||
        extension == ".PVLT") {
        cutils::write_detection_log(log, "Vlt file Examin");
        if (IsDocumentFile(path)) {
            cutils::write_detection_log(log, " -> This file may be veltris vlt file");
            return cutils::kFileKindDocument;
        }
    } else if (extension == ".pcb" || extension == ".PCB") {
        cutils::write_detection_log(log, "TracePad PCB file Examin");
        if (IsTracePadPcbFile(path)) {
            cutils::write_detection_log(log, " -> This file may be TracePad pcb file");
            return cutils::kFileKindTracePad;
        }
    }

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return cutils::kFileKindUnknown;
    cutils::TDetectionContent content = cutils::ReadDetectionContent(in);
    read_text = std::move(content.read);
    if (content.lines.empty())
        return cutils::kFileKindEmpty;
    return cutils::ExamineContent(content.lines, content.joined, log);
}

cutils::TDetectionLog* AutoDetermineLog() {
    static FileLog file_log;
    return logging_on() ? &file_log : nullptr;
}

std::string AutoDetermineLogPath() {
    return platform::join_path(platform::shared_data_folder(), "qxpath_autodetermine.log");
}

void ClearAutoDetermineLog() {
    if (logging_on())
        std::remove(AutoDetermineLogPath().c_str());
}

void WriteAutoDetermineLog(const std::string& text) {
    if (!logging_on())
        return;
    std::string entry;
    entry.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '\n')
            entry += '\r';
        entry += c;
    }
    entry += "\r\n";
    // A log that cannot be written is simply missing: it is a debugging aid.
    if (FILE* file = std::fopen(AutoDetermineLogPath().c_str(), "ab")) {
        std::fwrite(entry.data(), 1, entry.size(), file);
        std::fclose(file);
    }
}

} // namespace mware
