// The document type that the desktop gives a saved document: the suite's MIME package, taken
// by shared-mime-info's update-mime-database into a folder of the test's own, types documents
// that Lumora saved (the first save, whose header names the program, and a save straight over
// the open file, whose header does not) by their header when their name has lost the
// extension, and the type leads to Lumora's menu entry. GLib's gio answers as a file manager
// does. Without those tools the test skips.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/dialogs/dialogs.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const char* const kDocumentType = "application/x-qxpath-document";

bool tool_exists(const std::string& name) {
    return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

// The standard output of a command line whose parts are the test's own paths, single-quoted.
std::string output_of(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

fs::path packaging_folder() {
    return fs::path(QX_SOURCE_DATA_DIR).parent_path() / "packaging";
}

class DocumentType : public StartedWindowTest {
protected:
    void SetUp() override {
        for (const char* tool : {"update-mime-database", "update-desktop-database", "gio"})
            if (!tool_exists(tool))
                GTEST_SKIP() << tool << " is missing (scripts/install-deps.sh installs it)";
        StartedWindowTest::SetUp();
        // The suite's MIME package and Lumora's menu entry beside the system's, as an installed
        // package has them.
        fs::create_directories(desktop_.file("share/mime/packages"));
        fs::create_directories(desktop_.file("share/applications"));
        fs::copy_file(packaging_folder() / "qxpath-mime.xml",
                      desktop_.file("share/mime/packages/qxpath.xml"));
        fs::copy_file(packaging_folder() / "qxpath-lumora.desktop",
                      desktop_.file("share/applications/qxpath-lumora.desktop"));
        ASSERT_EQ(output_of("update-mime-database " + quoted(desktop_.file("share/mime"))), "")
            << "the MIME package is taken without a word";
        output_of("update-desktop-database " + quoted(desktop_.file("share/applications")));
    }

    // The type gio gives the file, as a file manager asks.
    std::string type_of(const std::string& path) {
        const std::string info = output_of("gio info -a standard::content-type " + quoted(path));
        const std::string key = "standard::content-type: ";
        const std::size_t at = info.find(key);
        if (at == std::string::npos)
            return info;
        return info.substr(at + key.size(), info.find('\n', at) - at - key.size());
    }

    // The document as Lumora saves it under a name the user gives, then saved again over it.
    void save_twice(const std::string& target) {
        files_.choose(target);
        dialogs::QueueAnswer({1, false, {"Amplifier", "A-17", "Rei"}});
        form_->RunAction(form_->Action("FileSaveAs"));
        ASSERT_TRUE(fs::exists(target));
        fs::copy_file(target, folder_.file("first-save"));
        DocumentModified = true;
        form_->RunAction(form_->Action("FileOut"));
    }

    testing_support::TempDir desktop_;
    testing_support::TempDir folder_;
    testing_support::ScopedEnv data_dirs_{"XDG_DATA_DIRS", desktop_.file("share") + ":/usr/share"};
    testing_support::ScopedEnv data_home_{"XDG_DATA_HOME", desktop_.file("home")};
    testing_support::ScriptedFileChooser files_;
};

TEST_F(DocumentType, ASavedDocumentIsKnownByItsNameAndRenamedByItsHeader) {
    const std::string saved = folder_.file("board.vlt");
    save_twice(saved);
    const std::string first = folder_.file("first-save");
    const std::string again = folder_.file("saved-again");
    fs::copy_file(saved, again);

    EXPECT_EQ(type_of(saved), kDocumentType) << "by its extension";
    EXPECT_EQ(type_of(first), kDocumentType) << "a header that names the program";
    EXPECT_EQ(type_of(again), kDocumentType) << "a header saved without the program's name";
    // The packed and parts files share the header; their own names keep their own types.
    const std::string parts = folder_.file("board.vlpt");
    fs::copy_file(saved, parts);
    EXPECT_EQ(type_of(parts), "application/x-qxpath-parts");

    // Text that only resembles the header is no document.
    const std::string text = folder_.file("notes");
    std::FILE* out = std::fopen(text.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("Veltris Lumora notes, version 0100 of the list\n", out);
    std::fclose(out);
    EXPECT_NE(type_of(text), kDocumentType);
}

TEST_F(DocumentType, TheDocumentTypeOpensInLumora) {
    // GLib offers only entries whose program is on the PATH, as the installed lumora is.
    fs::create_directories(desktop_.file("bin"));
    fs::create_symlink("/bin/true", desktop_.file("bin/lumora"));
    const char* path = std::getenv("PATH");
    testing_support::ScopedEnv on_path("PATH", desktop_.file("bin") + ":" +
                                                   (path ? path : "/usr/bin:/bin"));
    const std::string mime = output_of(std::string("gio mime ") + kDocumentType);
    // "Default application for <type>: <entry>", the type quoted as the locale quotes.
    const std::string first_line = mime.substr(0, mime.find('\n'));
    EXPECT_EQ(first_line.rfind("Default application for ", 0), 0u) << mime;
    EXPECT_NE(first_line.find(kDocumentType), std::string::npos) << mime;
    const std::string entry = ": qxpath-lumora.desktop";
    EXPECT_TRUE(first_line.size() >= entry.size() &&
                first_line.compare(first_line.size() - entry.size(), entry.size(), entry) == 0)
        << mime;
}

} // namespace
