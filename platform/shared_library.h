#pragma once

// A shared library loaded from one fixed folder by a plain file name. The loader never asks the
// dynamic linker to search (no current folder, no LD_LIBRARY_PATH): the path it opens is the
// folder joined with the name, so only the place the program was installed to decides what
// code runs.

#include <memory>
#include <string>

namespace platform {

class SharedLibrary {
public:
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens folder/file_name. A name with a folder part, "." or "..", a folder that is not
    // absolute, or a library the system cannot load gives null and the reason in error.
    static std::unique_ptr<SharedLibrary> Open(const std::string& folder,
                                               const std::string& file_name, std::string& error);

    const std::string& Path() const { return path_; }

    // The address of an exported symbol; null when the library does not export it.
    void* Symbol(const char* name) const;

private:
    SharedLibrary(std::string path, void* handle) : path_(std::move(path)), handle_(handle) {}

    std::string path_;
    void* handle_;
};

} // namespace platform
