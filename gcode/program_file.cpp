#include "gcode/program_file.h"

#include "gcode/program_writer.h"
#include "platform/file_io.h"

#include <cstring>
#include <sstream>

namespace gcode {

TProgramFileResult WriteProgramFile(const mware::mware_basis& db, const TProgramJob& job,
                                    const std::string& path) {
    TProgramFileResult result;
    std::ostringstream program;
    result.plan = WriteProgram(db, job, program);
    if (result.plan.status != TPlanStatus::Ready) {
        result.error = result.plan.message;
        return result;
    }
    platform::write_failure failure;
    if (!platform::write_file_atomically(path, program.str(), failure))
        result.error = "Cannot write " + path + ": " + std::strerror(failure.error);
    return result;
}

} // namespace gcode
