#pragma once

// A DXF drawing in memory: header variables, classes, tables, blocks and entities, with the
// option bits of the import. The reader (dxf_reader.cpp and the section readers) fills it from
// a file; the import conversion (dxf_import.h) reads it.

#include "Utils/dxf_entities.h"
#include "Utils/dxf_groups.h"
#include "Utils/dxf_header.h"
#include "Utils/dxf_tables.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace cutils {

struct TdxfBlocks {
    std::string text1;
    std::string text2;
    std::list<TdxfBlockBasis> blocks;
};

struct TdxfEntities {
    std::string text1;
    std::string text2;
    TdxfEntityList entities;

    // Appends a heap copy of a filled record of any entity class.
    template <class Record> void add_entity(const Record& record) {
        static_assert(std::is_base_of_v<TdxfEntityPrim_, Record>);
        entities.push_back(std::make_shared<Record>(record));
    }
};

// Progress of the reader: a label (always empty from the reader), a percentage and the cancel
// flag the receiver sets when the user asks to stop; returns the flag.
using dxf_progress_callback =
    std::function<bool(const std::string& label, int percent, bool& cancel)>;

// Option bits of the import.
constexpr std::int32_t kDxfKeepMText = 1;       // MTEXT entities become texts
constexpr std::int32_t kDxfSquareApertures = 2; // wide polylines: square pens, outline pieces

class Tdxf_basis {
public:
    Tdxfheader header;
    std::vector<TdxfClasses> classes;
    Tdxftable tables;
    TdxfBlocks blocks;
    TdxfEntities entities;
    // Points closer than this in both coordinates count as the same point.
    double tolerance = 0.001;
    std::int32_t options = 0;

    // Reads a DXF text file. False for an empty file (after telling the user), a code line
    // that is not a number (the trace then names the line) or a cancel; a value that does not
    // convert raises EConvertError. On true the trace text is replaced by the reading's trace.
    bool dxf_in(const std::string& file_name, std::string& trace,
                const dxf_progress_callback& progress);
    // The same over the bytes of a file already in memory (a non-empty text).
    bool dxf_in_bytes(const std::string& bytes, std::string& trace,
                      const dxf_progress_callback& progress);

    // The drawing as DXF text of version AC1006: fixed header and line types, the LAYER records
    // and the LINE, CIRCLE, ARC, POLYLINE, TEXT and POINT records, lines ended by CR LF.
    std::string dxf_text() const;
    // Writes dxf_text to the file (through a temporary file); false when it cannot be written.
    bool dxf_out(const std::string& file_name) const;

    // Section readers; each appends its banner and the lines of what it does not know.
    bool header_in(const TDXFGroupList& record, std::string& trace);
    bool classes_in(const TDXFRecordList& records, std::string& trace);
    bool tables_in(const TDXFRecordList& records, std::string& trace);
    bool blocks_in(const TDXFRecordList& records, std::string& trace);
    bool entities_in(const TDXFRecordList& records, std::string& trace);

    // Back to the state after construction.
    void clear();
};

// Appends the plain form of an MTEXT text (formatting codes removed) to `out`.
void mtext_plain_text(const std::string& text, std::string& out);

} // namespace cutils
