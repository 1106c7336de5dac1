// The DXF reader: the file is cut into lines, code and value lines are paired into groups and
// the groups into records at every code 0; then the records are walked and each section's
// records go to its reader. OBJECTS and unknown sections are read over.

#include "Utils/dxf_basis.h"

#include "Utils/empty_file_message.h"
#include "Utils/stringutils.h"
#include "platform/user_services.h"

#include <cstdint>
#include <fstream>
#include <utility>

namespace cutils {

// Turns the bytes of a DXF file into a filled Tdxf_basis in two passes that share one
// ProgressSteps. split_records first cuts the whole text into records; dxf_in_bytes then gathers
// the records up to each ENDSEC and hands them to a reader as one list, while dxf_in only loads
// the file for it. Readers add their notes to a local text that reaches the caller's trace only
// when the walk runs to its end. A number refused in a BLOCK record leaves dxf_in_bytes as an
// EConvertError, so callers need a handler.
TdxfEntityPrim_::~TdxfEntityPrim_() = default;

namespace {

// Reports a percentage once it passes the threshold; false when the user asked to stop.
class ProgressSteps {
public:
    // Keeps a reference, so the callback has to outlive this object.
    explicit ProgressSteps(const dxf_progress_callback& callback) : callback_(callback) {}

    void restart() { threshold_ = 1; }
    bool report(std::int64_t percent) {
        if (!callback_ || percent <= threshold_)
            return true;
        bool cancel = false;
        callback_("", static_cast<int>(percent), cancel);
        // The threshold climbs by one per call and does not jump to `percent`: after a leap from 1
        // to 40, later calls report 40 again until the threshold has caught up.
        ++threshold_;
        return !cancel;
    }
    // Zero never passes report(), whose threshold is at least 1, so the start of a pass has its
    // own call.
    bool report_start() {
        if (!callback_)
            return true;
        bool cancel = false;
        callback_("", 0, cancel);
        return !cancel;
    }

private:
    const dxf_progress_callback& callback_;
    std::int64_t threshold_ = 1;
};

enum class Section { none, header, classes, tables, blocks, entities, objects };

// Pairs the lines of the text into groups and cuts them into records. False with the trace
// set when a code line is not a number, false alone on a cancel.
bool split_records(const std::string& bytes, TDXFRecordList& records, std::string& trace,
                   ProgressSteps& steps) {
    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    std::int64_t counted = 0;
    std::int64_t line_number = 0;
    std::int32_t code = 0;
    TDXFGroupList current;
    std::string line;
    bool skip_lf = false;

    // Runs at each line end. line_number counts from zero, so even lines hold codes and odd ones
    // values: "0" then "SECTION" make the group {2, 0, "SECTION"}, its line counted from one.
    // Blank lines count too, since dropping one would swap the two roles.
    const auto finish_line = [&]() -> bool {
        if ((line_number & 1) == 0) {
            try {
                code = CStrToInt(line.c_str());
            } catch (const std::exception&) {
                trace = "Invalid integer number at" + std::to_string(line_number) + ":\n" + line;
                return false;
            }
            // The check for an empty list keeps the first code 0 from pushing an empty record, on
            // which front() would be undefined. Groups ahead of that code 0, such as 999 remarks,
            // become a record of their own.
            if (code == 0 && !current.empty()) {
                records.push_back(std::move(current));
                current.clear();
            }
        } else {
            counted += static_cast<std::int64_t>(line.size());
            current.push_back({static_cast<std::int32_t>(line_number + 1), code, line});
            // Only value bytes are counted, so the result stays within 100: for "0\nSECTION\n" it
            // is 7 * 100 / 10 + 1 = 71. The size is not zero here, as a byte has been read.
            if (!steps.report(counted * 100 / size + 1))
                return false;
        }
        ++line_number;
        line.clear();
        return true;
    };

    for (const char byte : bytes) {
        // A CR ends the line at once and the LF of a CRLF pair is swallowed; taken as a second
        // line end it would add an empty line and swap codes with values.
        if (byte == '\r') {
            skip_lf = true;
            if (!finish_line())
                return false;
        } else if (byte == '\n') {
            if (skip_lf)
                skip_lf = false;
            else if (!finish_line())
                return false;
        } else {
            line.push_back(byte);
        }
    }
    // The record begun by the last code 0 (normally EOF) and an unfinished line are dropped.
    return true;
}

// Names must match exactly. For any other name `known` is false and the caller leaves its current
// section as it is.
Section section_named(const std::string& name, bool& known) {
    known = true;
    if (name == "HEADER")
        return Section::header;
    if (name == "CLASSES")
        return Section::classes;
    if (name == "TABLES")
        return Section::tables;
    if (name == "BLOCKS")
        return Section::blocks;
    if (name == "ENTITIES")
        return Section::entities;
    if (name == "OBJECTS")
        return Section::objects;
    known = false;
    return Section::none;
}

} // namespace

bool Tdxf_basis::dxf_in(const std::string& file_name, std::string& trace,
                        const dxf_progress_callback& progress) {
    // Opened at the end so that tellg() gives the size; binary mode keeps that size equal to the
    // bytes read and leaves the line ends to split_records.
    std::ifstream file(file_name, std::ios::binary | std::ios::ate);
    if (!file) {
        trace = "Cannot open " + file_name + "\n";
        return false;
    }
    const std::streamoff size = file.tellg();
    // tellg() gives -1 on failure, hence the guard before the cast; the test below then reports
    // it. An empty file passes that test and is turned away in dxf_in_bytes.
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    file.seekg(0);
    if (size < 0 || !file.read(bytes.data(), size)) {
        trace = "Cannot read " + file_name + "\n";
        return false;
    }
    return dxf_in_bytes(bytes, trace, progress);
}

bool Tdxf_basis::dxf_in_bytes(const std::string& bytes, std::string& trace,
                              const dxf_progress_callback& progress) {
    if (bytes.empty()) {
        platform::user_services().message_box(EmptyFileMessage(), "", platform::MB_OK);
        return false;
    }
    ProgressSteps steps(progress);
    TDXFRecordList records;
    std::string failure;
    if (!split_records(bytes, records, failure, steps)) {
        // An empty `failure` means a cancel, and the caller's trace is then left unchanged.
        if (!failure.empty())
            trace = failure;
        return false;
    }

    std::string text;
    // The first pass has raised the threshold; without a restart the walk would stay silent until
    // it got past the old value.
    steps.restart();
    if (!steps.report_start())
        return false;
    Section section = Section::none;
    TDXFRecordList collected;
    const std::int64_t count = static_cast<std::int64_t>(records.size());
    for (std::int64_t index = 0; index < count; ++index) {
        TDXFGroupList& record = records[static_cast<std::size_t>(index)];
        // Refers into the record, so it is not to be used once the record has been moved into
        // `collected`.
        const std::string& first = record.front().value;
        if (first == "SECTION") {
            bool known = false;
            const Section named =
                record.size() > 1 ? section_named(record[1].value, known) : Section::none;
            if (known) {
                section = named;
                // Header variables have no code 0 between them, so split_records leaves them all
                // in the SECTION record and they can be read at once, without waiting for ENDSEC.
                if (section == Section::header)
                    header_in(record, text);
            }
        } else if (first == "ENDSEC") {
            // With nothing collected no reader runs, so an empty section leaves no heading in the
            // trace.
            if (!collected.empty()) {
                switch (section) {
                case Section::header:
                    header_in(record, text);
                    break;
                case Section::classes:
                    classes_in(collected, text);
                    break;
                case Section::tables:
                    tables_in(collected, text);
                    break;
                case Section::blocks:
                    blocks_in(collected, text);
                    break;
                case Section::entities:
                    entities_in(collected, text);
                    // Counts the whole document: entities it held before the call, or got from an
                    // earlier ENTITIES section, are included.
                    text += "ENTITIES SECTION has made from " +
                            std::to_string(entities.entities.size()) + " entities\n";
                    break;
                case Section::objects:
                case Section::none:
                    break;
                }
                collected.clear();
                section = Section::none;
            }
        } else {
            collected.push_back(std::move(record)); // each record is walked once
        }
        // index stays below count, so this pass reports 99 at most.
        if (!steps.report(index * 100 / count))
            return false;
    }
    // A cancel during the walk drops the text, yet the sections read by then stay in the document.
    trace = std::move(text);
    return true;
}

// Resets `options` as well, so they have to be set after this call. dxf_in_bytes does not call it:
// blocks and entities are added to those already present.
void Tdxf_basis::clear() {
    header = Tdxfheader();
    classes.clear();
    tables.clear();
    blocks.blocks.clear();
    entities.entities.clear();
    options = 0;
}

void Tdxftable::clear() {
    appid.records.clear();
    block_record.records.clear();
    dimstyle.records.clear();
    layer.records.clear();
    ltype.records.clear();
    style.records.clear();
    ucs.records.clear();
    view.records.clear();
    vport.records.clear();
}

// Appends to `out` without clearing it. "{\H2;Hello\PWorld}" gives "Hello", a line break and
// "World".
void mtext_plain_text(const std::string& text, std::string& out) {
    bool braced = false;
    bool skipping = false;
    bool escape = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Only a brace in first place counts as enclosing; the next '}' outside a skipped argument
        // then ends the text, and what follows is dropped.
        if (i == 0 && c == '{') {
            braced = true;
        } else if (skipping) {
            if (c == ';')
                skipping = false;
        } else if (braced && c == '}') {
            return;
        } else if (c == '\\') {
            escape = true;
        } else if (escape) {
            escape = false;
            switch (c) {
            case 'p':
            case 'P':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case '~':
                out.push_back(' ');
                break;
            // These codes take an argument up to the next ';' and both are left out: "\S1/2;" adds
            // nothing.
            case 'f':
            case 'F':
            case 'H':
            case 'S':
            case 'T':
            case 'Q':
                skipping = true;
                break;
            default:
                out.push_back(c);
            }
        } else {
            out.push_back(c);
        }
    }
}

// The casts are unchecked, so entity_code has to match the record's real class. A new entity class
// needs its own case, because the default copies the record as a TdxfVertex.
TdxfEntityPtr clone_dxf_entity(const TdxfEntityPrim_& record) {
    switch (record.entity_code) {
    case dxfArc:
        return std::make_shared<TdxfEntityArc>(static_cast<const TdxfEntityArc&>(record));
    case dxfCircle:
        return std::make_shared<TdxfEntityCircle>(static_cast<const TdxfEntityCircle&>(record));
    case dxfHatch:
        return std::make_shared<TdxfEntityHatch>(static_cast<const TdxfEntityHatch&>(record));
    case dxfInsert:
        return std::make_shared<TdxfEntityInsert>(static_cast<const TdxfEntityInsert&>(record));
    case dxfLine:
        return std::make_shared<TdxfEntityLine>(static_cast<const TdxfEntityLine&>(record));
    case dxfLwPolyline:
        return std::make_shared<TdxfEntityLwPolyline>(
            static_cast<const TdxfEntityLwPolyline&>(record));
    case dxfMText:
        return std::make_shared<TdxfEntityMText>(static_cast<const TdxfEntityMText&>(record));
    case dxfPoint:
        return std::make_shared<TdxfEntityPoint>(static_cast<const TdxfEntityPoint&>(record));
    case dxfPolyline:
        return std::make_shared<TdxfEntityPolyline>(static_cast<const TdxfEntityPolyline&>(record));
    case dxfSolid:
        return std::make_shared<TdxfEntitySolid>(static_cast<const TdxfEntitySolid&>(record));
    case dxfSpline:
        return std::make_shared<TdxfEntitySpline>(static_cast<const TdxfEntitySpline&>(record));
    case dxfText:
        return std::make_shared<TdxfEntityText>(static_cast<const TdxfEntityText&>(record));
    case dxfTrace:
        return std::make_shared<TdxfEntityTrace>(static_cast<const TdxfEntityTrace&>(record));
    case dxfWipeout:
        return std::make_shared<TdxfEntityWipeout>(static_cast<const TdxfEntityWipeout&>(record));
    default:
        return std::make_shared<TdxfVertex>(static_cast<const TdxfVertex&>(record));
    }
}

} // namespace cutils
