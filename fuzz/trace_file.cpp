// The TRACE/PAD board file container: the input is a ".pcb" file. Its header and every section
// the import reads are looked up; a section found is never longer than the file, and a section
// appended to a list that can be walked is found again with its bytes.

#include "TraceFile/trace_file.h"

#include "fuzz/fuzz_support.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.pcb");
    tracefile::TTraceFile file;
    if (!file.Open(path))
        return 0;
    std::string name;
    std::int32_t format = 0, second = 0;
    file.ReadHeader(&name, &format, &second);
    for (std::int32_t number : {101, 201, 202, 203, 204, 205, 206, 301}) {
        std::string section;
        std::int32_t length = -1;
        if (file.ReadSection(number, &section, &length))
            fuzz::check(length >= 0 && section.size() == static_cast<std::size_t>(length) &&
                            section.size() <= size,
                        "a section lies inside the file");
    }
    if (file.AppendSection(999, "appended")) {
        std::string back;
        fuzz::check(file.ReadSection(999, &back, nullptr) && back == "appended",
                    "an appended section reads back");
    }
    return 0;
}
