#pragma once

// Writing the machining data of a document as a TRACE/PAD board file for the older program: the
// drill holes, the milling outlines of both sides and the routing outlines as element records,
// with the drill, milling and routing tool tables. The artwork is not written.

#include <cstdint>
#include <string>

namespace mware {
class mware_basis;
}

namespace tracefile {

// The step an export failed at; kExportDone when the whole file was written.
enum TExportStep {
    kExportDone = 0,
    kExportStore,   // the record store could not be created
    kExportOpen,    // the file could not be created
    kExportSection, // a section is too long for the format
    kExportWrite,   // the file could not be written whole
    kExportReplace, // the written file could not take the place of the target
};

struct TTracePadExportResult {
    TExportStep failed = kExportDone;
    std::int32_t section = 0; // the section that could not be written
    std::int32_t records = 0; // element records written
    std::int32_t dropped = 0; // elements that did not fit the store
};

// Writes the file. `store_size` is the record count the store is made for (raised to 256 and
// lowered to 999744). The file is replaced through platform::write_file_atomically, so a failed
// export leaves an earlier file of that name as it was.
TTracePadExportResult TracePad_WriteFile(const mware::mware_basis& database,
                                         const std::string& path, std::int64_t store_size);

} // namespace tracefile
