// The DOS board data files: the input is any file; a board data file is read element by element
// into a record store and imported into a document. The read ends with a known status and
// never takes more records than the store holds.

#include "TraceFile/db_build.h"
#include "TraceFile/dos_board_data.h"

#include "fuzz/fuzz_support.h"
#include "fuzz/tracepad_document.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.dat");
    static fuzz::TracePadDocument document;
    document.reset();
    tracefile::DosBoard_BuildShapeTable(&document.props.boards.front().apertures);
    tracefile::DbBuild_Begin(document.host);
    const int status = tracefile::DosBoard_Read(path, 300);
    tracefile::DbBuild_End();
    fuzz::check(status == 0 || status == tracefile::kDosBoardNoFile ||
                    status == tracefile::kDosBoardShort || status == tracefile::kDosBoardStoreFailed ||
                    status == tracefile::kDosBoardNotBoard || status == tracefile::kDosBoardNoStore,
                "a known status");
    return 0;
}
