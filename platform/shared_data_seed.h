#pragma once

// The first start of an installed suite finds the user's shared data folder empty: the default
// settings, machine line folders and driver folders come from the install folder's "shared"
// (data/shared of the source tree). Seeding adds only what the user lacks, so the user's own
// settings are never replaced.

#include <string>

namespace platform {

// Copies every file under `from` that has no namesake under `to`, making folders as needed;
// files reached through a link are copied as files. False when a folder or a file could not be
// made (what was copied stays); a missing `from` copies nothing and is no failure.
bool seed_folder(const std::string& from, const std::string& to);

// Makes the shared data folder and seeds it from the install folder's "shared".
bool seed_shared_data_folder();

} // namespace platform
