#pragma once

// Where debug drawings go. The engine's computations name their drawing files as the Windows
// program did, often with a fixed folder ("c:\tmp\gmrg_debug_3.ire"); here every such name is
// placed in the shared data folder's "Temp":
//
//   $QXPATH_COMMON_DOCUMENTS, else $XDG_DATA_HOME, else ~/.local/share,
//   then "Veltris Software/QX Path/Temp".
//
// This is the same folder the programs of the suite use for their temporary files (the platform
// layer's temp_folder()).

#include <cstdint>
#include <string>

// The shared data folder's "Temp", without a trailing separator.
void ire_temp_folder(std::string* out);
// The file a drawing named `path` goes to: a name with a drive letter ("c:\...") or without any
// folder is placed in the Temp folder under its name part; any other path is kept, with '\'
// read as a separator. Returns 1 when the name was placed in the Temp folder.
int32_t ire_path_for(const char* path, std::string* out);
// Creates the Temp folder (and the shared data folder) with mode 0700 when missing; 0 on
// success, 0xF005 when it cannot be made.
[[nodiscard]] int32_t ire_make_temp_folder();
