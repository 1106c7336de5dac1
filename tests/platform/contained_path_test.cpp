#include "platform/contained_path.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Names a file gives for other files: inside its folder they are read, the rest never.
TEST(ContainedPath, OnlyNamesThatStayInTheFolderAreRead) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/sub");
    std::ofstream(dir.file("inc.gbr")) << "X0Y0D02*";
    const struct {
        const char* name;
        const char* path; // relative to the folder; nullptr when refused
    } cases[] = {
        {"inc.gbr", "/inc.gbr"},
        {"sub/part.gbr", "/sub/part.gbr"},
        {"sub\\part.gbr", "/sub/part.gbr"},
        {"./sub/../inc.gbr", "/inc.gbr"},
        {"missing.gbr", "/missing.gbr"},
        {"../inc.gbr", nullptr},
        {"sub/../../inc.gbr", nullptr},
        {"..\\..\\etc\\passwd", nullptr},
        {"/etc/passwd", nullptr},
        {"\\etc\\passwd", nullptr},
        {"C:\\boards\\inc.gbr", nullptr},
        {"", nullptr},
        {"sub/..", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string got = platform::path_inside_folder(dir.path(), c.name);
        if (c.path)
            EXPECT_EQ(got, dir.path() + c.path);
        else
            EXPECT_EQ(got, "");
    }
}

// A link inside the folder that leads out of it is refused like "..".
TEST(ContainedPath, ALinkOutOfTheFolderIsRefused) {
    testing_support::TempDir outside;
    testing_support::TempDir dir;
    std::ofstream(outside.file("secret.gbr")) << "X0Y0D02*";
    ASSERT_EQ(::symlink(outside.file("secret.gbr").c_str(), dir.file("link.gbr").c_str()), 0);
    ASSERT_EQ(::symlink(outside.path().c_str(), dir.file("away").c_str()), 0);
    EXPECT_EQ(platform::path_inside_folder(dir.path(), "link.gbr"), "");
    EXPECT_EQ(platform::path_inside_folder(dir.path(), "away/secret.gbr"), "");
    std::ofstream(dir.file("real.gbr")) << "X0Y0D02*";
    ASSERT_EQ(::symlink(dir.file("real.gbr").c_str(), dir.file("inner.gbr").c_str()), 0);
    EXPECT_EQ(platform::path_inside_folder(dir.path(), "inner.gbr"), dir.file("inner.gbr"));
}

} // namespace
