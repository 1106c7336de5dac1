#pragma once

// Where one run of the engine keeps its files. The temporary Gerber files "gb_in_N.gbr" and
// "gb_out_N.gbr" (N = 1 to 3) lie in a folder of their own, created for the run inside the
// shared data folder's "Temp", readable only by the user and removed with the run, so that two
// runs at once never read each other's files. The run logs stay in the shared data folder.

#include <string>

namespace mware {

// The isolation conversion's run log and the board-outline and offset run log.
std::string ContoraLogPath();
std::string ContoraOutlineLogPath();

class ContoraRunFolder {
public:
    // Creates the folder (mode 0700); Valid() is false when that failed, Error() says why.
    ContoraRunFolder();
    // Removes the temporary files and the folder.
    ~ContoraRunFolder();
    ContoraRunFolder(const ContoraRunFolder&) = delete;
    ContoraRunFolder& operator=(const ContoraRunFolder&) = delete;

    bool Valid() const { return !path_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& Path() const { return path_; }

    // "gb_in_<n>.gbr" and "gb_out_<n>.gbr" in the folder, n from 1 to 3.
    std::string GerberIn(int n) const;
    std::string GerberOut(int n) const;

private:
    std::string path_;
    std::string error_;
};

} // namespace mware
