#pragma once

// The first start of an installed suite finds the user's shared data folder empty: the default
// settings, machine line folders and driver folders come from the install folder's "shared"
// (data/shared of the source tree). Seeding adds only what the user lacks, so the user's own
// settings are never replaced, and each file is copied whole or not at all: a copy cut short
// by a full disk leaves no file, empty or half written, that a later start would take for the
// user's own. A later start finds what is missing and copies it then.

#include <string>
#include <vector>

namespace platform {

// Copies every file under `from` that has no namesake under `to`, making folders as needed;
// files reached through a link are copied as files, with their permissions. False when a folder
// or a file could not be made (what was copied stays), each such place, with the reason, in
// `failures`; a missing `from` copies nothing and is no failure.
bool seed_folder(const std::string& from, const std::string& to,
                 std::vector<std::string>* failures = nullptr);

// The files under `to`, relative to it, whose default under `from` holds something but which
// are empty or cannot be read: what a write cut short or a damaged disk leaves of a settings
// file.
std::vector<std::string> damaged_seeded_files(const std::string& from, const std::string& to);

// Replaces each of those files (relative paths) under `to` with its default under `from`.
// False when one could not be restored, with the reason in `failures`.
bool restore_seeded_files(const std::string& from, const std::string& to,
                          const std::vector<std::string>& files,
                          std::vector<std::string>* failures = nullptr);

// Makes the shared data folder and seeds it from the install folder's "shared". Through the
// user services, in the user's language: the files that could not be copied are told; settings
// files that are empty or cannot be read are listed in a question, and restored from the
// install folder's defaults on "Yes". False when the folder is not complete and whole.
bool seed_shared_data_folder();

} // namespace platform
