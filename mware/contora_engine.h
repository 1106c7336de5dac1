#pragma once

// The engine library as the main program sees it: libplexam.so loaded at run time from the
// program's own library folder, with every plexam_* function it needs resolved once.
//
// The library folder is the suite's private "lib/<triplet>/qxpath" beside the program's "bin"
// (platform::library_folder) and, for programs run from the build tree, the build tree's engine
// folder. Both are fixed paths; the current folder
// and the dynamic linker's search path are never consulted.

#include "engine/plexam.h"

#include <string>
#include <vector>

namespace mware {

struct ContoraEngineApi {
    int (*init)(void);
    int (*terminate)(void);
    const char* (*version)(void);
    int (*load_gerber)(int, const char*, const char*, plexam_format_t*, plexam_result_t*);
    int (*save_gerber)(int, const char*, plexam_format_t*);
    int (*format_init)(plexam_format_t*);
    int (*outline_exec)(int, int*, plexam_offset_t*, plexam_outline_t*, plexam_result_t*);
    int (*outline_init)(plexam_outline_t*);
    int (*offset_init)(plexam_offset_t*);
    int (*layer_search)(int, plexam_layer_info_t**);
    int (*layer_delete)(int);
    int (*error_term)(plexam_result_t*);
    int (*signal_init)(plexam_signal_t*);
    int (*signal_progress_get)(void);
};

// The file name of the engine library.
inline constexpr const char* kContoraEngineFile = "libplexam.so";

// The folders the engine library is looked for in, in order.
std::vector<std::string> contora_engine_folders();

// The engine of this process, loaded on first use and kept for the rest of the run. Null when
// the library is missing or lacks a function; error then says which.
const ContoraEngineApi* contora_engine(std::string& error);

} // namespace mware
