#include "platform/file_io.h"
#include "platform/folders.h"
#include "qx_version.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

TEST(Folders, CommonDocumentsFollowTheEnvironmentInOrder) {
    ScopedEnv home("HOME", "/home/maker");
    {
        ScopedEnv own("QXPATH_COMMON_DOCUMENTS", "/srv/docs/");
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
        EXPECT_EQ(platform::common_documents_folder(), "/srv/docs");
        EXPECT_EQ(platform::shared_data_folder(), "/srv/docs/Veltris Software/QX Path");
        EXPECT_EQ(platform::temp_folder(), "/srv/docs/Veltris Software/QX Path/Temp");
    }
    {
        ScopedEnv own("QXPATH_COMMON_DOCUMENTS", std::nullopt);
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
        EXPECT_EQ(platform::shared_data_folder(), "/xdg/Veltris Software/QX Path");
    }
    {
        ScopedEnv own("QXPATH_COMMON_DOCUMENTS", std::nullopt);
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(platform::shared_data_folder(),
                  "/home/maker/.local/share/Veltris Software/QX Path");
    }
}

TEST(Folders, SharedDataFolderIsCreatedPrivate) {
    TempDir dir;
    ScopedEnv own("QXPATH_COMMON_DOCUMENTS", dir.path());
    ASSERT_TRUE(platform::ensure_shared_data_folder());
    EXPECT_TRUE(platform::directory_exists(platform::temp_folder()));
    struct stat status {};
    ASSERT_EQ(::stat(platform::shared_data_folder().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(Folders, InstallFolderPrefersTheEnvironmentThenTheSourceTree) {
    {
        ScopedEnv install("QXPATH_INSTALL_DIR", "/opt/qxpath/share/");
        EXPECT_EQ(platform::install_folder(), "/opt/qxpath/share");
    }
    ScopedEnv install("QXPATH_INSTALL_DIR", std::nullopt);
    // A test program is not installed: it falls back to the source tree's data folder.
    const std::string folder = platform::install_folder();
    EXPECT_EQ(folder.substr(folder.size() - 5), "/data");
}

TEST(Folders, TheLibraryAndPluginFoldersLieBesideTheProgramInTheSuitesOwnLibFolder) {
    // lib/qxpath, or lib/<triplet>/qxpath where the system keeps libraries per architecture.
    const std::string subfolder = QX_INSTALL_LIB_SUBDIR;
    EXPECT_EQ(subfolder.rfind("lib/", 0), 0u) << subfolder;
    EXPECT_EQ(subfolder.substr(subfolder.size() - 7), "/qxpath") << subfolder;
    const std::string library = platform::executable_folder() + "/../" + subfolder;
    ScopedEnv plugins("QXPATH_PLUGIN_DIR", std::nullopt);
    EXPECT_EQ(platform::library_folder(), library);
    EXPECT_EQ(platform::plugin_folder(), library + "/plugins");
    {
        ScopedEnv own("QXPATH_PLUGIN_DIR", "/opt/qxpath/plugins/");
        EXPECT_EQ(platform::plugin_folder(), "/opt/qxpath/plugins");
        EXPECT_EQ(platform::library_folder(), library) << "the engine's folder is fixed";
    }
    ScopedEnv empty("QXPATH_PLUGIN_DIR", "");
    EXPECT_EQ(platform::plugin_folder(), library + "/plugins");
}

TEST(Folders, PathsJoinWithOneSeparatorAndWindowsNamesConvert) {
    EXPECT_EQ(platform::join_path("/a", "b"), "/a/b");
    EXPECT_EQ(platform::join_path("/a/", "/b"), "/a/b");
    EXPECT_EQ(platform::join_path("", "b"), "b");
    EXPECT_EQ(platform::path_from_windows("JPN\\Lumora.sys"), "JPN/Lumora.sys");
}

TEST(Folders, TheExtensionIsTheFileNamesLastDotOnwards) {
    struct Case {
        const char* path;
        const char* extension;
    };
    for (const Case& c :
         {Case{"/b/board.VLT", ".VLT"}, Case{"a.tar.gz", ".gz"}, Case{"/b.d/README", ""},
          Case{"noext", ""}, Case{"/b/.hidden", ".hidden"}, Case{"/b/trailing.", "."}})
        EXPECT_EQ(platform::file_extension(c.path), c.extension) << c.path;
}

} // namespace
