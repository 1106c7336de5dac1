#pragma once

// What the system reports of the mapping that holds an address (/proc/self/smaps): its name
// ("[heap]" for the allocator's main heap), the KiB of it in large pages and whether it was
// advised to take them ("hg" among its flags). A mapping
// of the allocator's may have merged with neighbours that did not ask for large pages.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

struct MappingPages {
    bool found = false;
    std::string name;
    long large_page_kib = -1; // -1 where the system reports none
    bool advised = false;
};

inline MappingPages mapping_pages(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    MappingPages pages;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            if (pages.found)
                break;
            pages.found = from <= at && at < to;
            if (pages.found) {
                std::string permissions, offset, device, inode;
                head >> permissions >> offset >> device >> inode >> pages.name;
            }
            continue;
        }
        if (!pages.found)
            continue;
        std::istringstream field(line);
        std::string name;
        field >> name;
        if (name == "AnonHugePages:")
            field >> pages.large_page_kib;
        else if (name == "VmFlags:")
            for (std::string flag; field >> flag;)
                pages.advised = pages.advised || flag == "hg";
    }
    return pages;
}

} // namespace test_support
