#pragma once

// Whether a file may be trusted to hold code that a program loads: no one but its owner (this
// user or root) may change it or any folder on the way to it, as sudo and ssh refuse files that
// a group or all users can write. Every folder the path passes through counts, those that a
// symbolic link leads into as well as the one that holds the link, since whoever can write a
// folder can put another file in the place of the one looked at.
//
// A folder that others may write but that has the sticky bit (as /tmp) lets none of them rename
// or remove what another user put there: it is passed when what follows in it is the user's or
// root's own.

#include <string>
#include <sys/types.h>

namespace platform {

struct FileTrust {
    enum class Problem {
        None,
        Unreadable,    // a part of the path cannot be looked at (missing, no access)
        NotAFile,      // the path ends in something other than a regular file
        OtherOwner,    // owned by another user than this one and root
        GroupWritable, // the file's or a folder's group may write it
        WorldWritable, // all users may write it
        TooManyLinks,  // the links do not end
    };
    Problem problem = Problem::None;
    std::string place; // the file or folder of the problem
    uid_t owner = 0;   // its owner, for OtherOwner

    bool trusted() const { return problem == Problem::None; }
};

// Looks at the path (made absolute against the current folder) part by part, following its
// symbolic links; the first problem found.
FileTrust check_file_trust(const std::string& path);

} // namespace platform
