// The recent-file submenu and opening a file by its kind: the menu rebuilt after loads and
// saves, a click loading its file, the list kept in the settings file across runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/commands/files/file_commands.h"
#include "app/file_kind.h"
#include "mware/document_file.h"
#include "mware/file_kind_detection.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"
#include "support/file_contents.h"

namespace {

namespace fs = std::filesystem;

// Each test works on the started window form_ and on files below shell_.data_file, where both the
// boards folder and the settings file lie. A typical test saves documents, feeds their paths to
// the scripted chooser, runs a load and then compares the menu, the messages or the settings file.
class RecentFiles : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        // The folder is there before a test body runs, because document() and the tests write
        // their files into it.
        fs::create_directories(shell_.data_file("boards"));
    }

    // A saved empty document of that name.
    std::string document(const std::string& name) {
        const std::string path = shell_.data_file("boards/" + name);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
        // function returns a string. A failed save is reported here and the path still goes back
        // to the caller.
        EXPECT_EQ(mware::SaveDocumentFile(path, mware::TCadFileHeader(), form_->CadBasis),
                  mware::save_ok);
        return path;
    }
    // Captions come in menu order, so comparing the whole vector checks the order and the number
    // of entries together.
    std::vector<std::string> submenu() const {
        std::vector<std::string> captions;
        for (int i = 0; i < form_->MenuFileRecentFileFolder->Count(); ++i)
            captions.push_back(form_->MenuFileRecentFileFolder->Items(i)->Caption());
        return captions;
    }

    testing_support::ScriptedFileChooser files_;
};

TEST_F(RecentFiles, TheSubmenuListsTheNewestFirstAndItsEntriesOpenTheirFiles) {
    // With no recent file the submenu still holds one item, the placeholder, so its count is 1 and
    // not 0.
    EXPECT_EQ(submenu(), std::vector<std::string>{"No documents"});
    const std::string a = document("a.vlt"), b = document("b.vlt"), c = document("c.vlt");
    // Loading a, b and c in this order makes c the newest, which gives the captions "1:c", "2:b"
    // and "3:a" with their full paths.
    for (const std::string& path : {a, b, c}) {
        files_.choose(path);
        form_->RunAction(form_->Action("FileLoad"));
    }
    EXPECT_EQ(submenu(), (std::vector<std::string>{"1:" + c, "2:" + b, "3:" + a}));
    // The item named MenuFileRecentList1 carries the oldest entry here, not the one numbered 1, so
    // the click below opens a.
    EXPECT_EQ(form_->MenuFileRecentList1->Caption(), "3:" + a);
    EXPECT_EQ(form_->MenuFileRecentList1->Tag(), 0);
    EXPECT_EQ(form_->Registry->Family<FileCommands>().RecentMenu.EntryCount(), 3);

    // Opening A again from its entry moves it up; the menu keeps three entries.
    form_->MenuFileRecentList1->Click();
    EXPECT_EQ(form_->DocumentPath, a);
    // No name may be left pending once the click's load is done.
    EXPECT_TRUE(form_->PendingOpenFileName.empty());
    // Entry a moves from third place to first, and c and b each go down one. A second entry for a
    // would make four captions.
    EXPECT_EQ(submenu(), (std::vector<std::string>{"1:" + a, "2:" + c, "3:" + b}));
    // The three requests are those of the three FileLoad runs above; the click adds none.
    EXPECT_EQ(files_.requests().size(), 3u) << "the entry's file is taken without a dialog";
}

TEST_F(RecentFiles, AnEntryWhoseFileIsGoneIsReportedAndStays) {
    const std::string gone = document("gone.vlt");
    files_.choose(gone);
    form_->RunAction(form_->Action("FileLoad"));
    // The file is removed only after the load has put its path in the list, so the click meets an
    // entry without a file.
    fs::remove(gone);
    form_->MenuFileRecentList1->Click();
    // ASSERT stops the test here if there is no message, since the next line reads element 0.
    ASSERT_EQ(shell_.services.messages().size(), 1u);
    EXPECT_EQ(shell_.services.messages()[0].text, form_->Messages->GetMessage(1007));
    EXPECT_EQ(form_->RecentFiles.Entries(), std::vector<std::string>{gone});
}

TEST_F(RecentFiles, TheListComesFromTheSettingsAndGoesBackAtTheEnd) {
    {
        // The inner scope ends this ini object before a window is made. UpdateFile has to come
        // first, as a TMemIniFile keeps its writes in memory until then.
        TMemIniFile ini(shell_.data_file("qxpath.ini"));
        ini.WriteString("RecentFiles", "RFILES0", "/boards/new.vlt");
        ini.WriteString("RecentFiles", "RFILES1", "/boards/old.vlt");
        ini.UpdateFile();
    }
    // The fixture's own window had started before these entries were written, so a second one is
    // needed to read them.
    auto second = shell_.NewWindow();
    ASSERT_TRUE(second->FirstShow());
    EXPECT_EQ(second->MenuFileRecentFileFolder->Items(0)->Caption(), "1:/boards/new.vlt");
    second->RecentFiles.Add("/boards/newest.vlt");
    second->EndProcess();
    // The file is opened only after EndProcess, which writes the list back. With newest added in
    // front, the order is newest, new, old, so the old path moves from RFILES1 to RFILES2.
    const TMemIniFile ini(shell_.data_file("qxpath.ini"));
    EXPECT_EQ(ini.ReadString("RecentFiles", "RFILES0", ""), "/boards/newest.vlt");
    EXPECT_EQ(ini.ReadString("RecentFiles", "RFILES2", ""), "/boards/old.vlt");
}

// A TRACE/PAD board file: its 32-byte header and one section.
std::string trace_pad_board() {
    // The name is 16 characters long; with 8 zero bytes here and 4 + 4 bytes on the next line the
    // header reaches its 32 bytes.
    std::string bytes = std::string("TRACE/PAD Ver1.0") + std::string(8, '\0');
    // The lengths are passed explicitly, because a string built from a literal alone would end at
    // its first zero byte.
    bytes += std::string("\x01\0\0\0", 4) + std::string(4, '\0');
    return bytes + std::string("\x65\0\0\0\0\0\0\0", 8);
}

TEST_F(RecentFiles, TheContentChoosesTheLoadCommand) {
    // An empty action stands for a kind that has no load command, such as plain text, an empty
    // file or binary data.
    struct Case {
        std::string path;
        TFileKind kind;
        const char* action;
    };
    const std::string gerber = "%FSLAX24Y24*%\r\n%MOIN*%\r\nG01*\r\nX1Y1D02*\r\nM02*\r\n";
    const std::string drill =
        "M48\r\nINCH,LZ\r\nT01C0.0280\r\n%\r\nT01\r\nX012345Y012345\r\nM30\r\n";
    const std::string dxf = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$INSBASE\n10\n0.0\n";
    auto file = [&](const std::string& name, const std::string& bytes) {
        const std::string path = shell_.data_file("boards/" + name);
        testing_support::write_file(path, bytes);
        return path;
    };
    // Several names contradict their content: DXF text is in outline.gbr, Gerber in top.txt and a
    // letter in notes.drl. A detection that went by the extension would fail these rows. The
    // README length of 18 is its 17 written characters plus the literal's closing zero.
    for (const Case& c : {
             Case{document("board.vlt"), kFileKindDocument, "FileLoad"},
             Case{document("part.PVLT"), kFileKindDocument, "FileLoad"},
             Case{file("outline.gbr", dxf), kFileKindDxf, "FileLoadDXF"},
             Case{file("top.txt", gerber), kFileKindGerber, "FileLoadGerber"},
             Case{file("holes.gbr", drill), kFileKindDrill, "FileLoadDrill"},
             Case{file("old.pcb", trace_pad_board()), kFileKindTracePad, "FileLoadTracePad"},
             Case{file("notes.drl", "Dear reader,\r\nthis is a letter.\r\n"), kFileKindText, ""},
             Case{file("empty.gbr", ""), kFileKindEmpty, ""},
             Case{file("README", std::string("\0\1\2 bytes\r\nmore\r\n", 18)), kFileKindBinary, ""},
         }) {
        std::string read;
        const TFileKind kind = mware::AutoDetermineFileKind(c.path, read);
        EXPECT_EQ(kind, c.kind) << c.path;
        // The detected kind is looked up, not the expected one, so this checks the whole way from
        // content to command.
        EXPECT_EQ(LoadActionForKind(kind), c.action) << c.path;
    }
}

// Every kind with a load command now has one; a TRACE/PAD board file goes to its import
// without the open dialog, and its folder is remembered.
TEST_F(RecentFiles, ATracePadBoardGoesToItsImport) {
    const std::string old = shell_.data_file("boards/old.pcb");
    testing_support::write_file(old, trace_pad_board());
    testing_support::ScriptedFileChooser chooser;
    // True means that the file was handed to a command, not that the import succeeded: the message
    // checked below reports its error.
    EXPECT_TRUE(form_->Registry->Family<FileCommands>().Opening.OpenFileByKind(old));
    EXPECT_TRUE(chooser.requests().empty());
    // The file holds the board data section only: the import stops at the land table.
    ASSERT_EQ(shell_.services.messages().size(), 1u);
    EXPECT_NE(shell_.services.messages()[0].text.find("Error Status = 1202"), std::string::npos);
    EXPECT_TRUE(form_->PendingOpenFileName.empty());
    const TMemIniFile ini(shell_.data_file("qxpath.ini"));
    // The folder is kept although the import stopped with an error, and it is already in the
    // settings file while the window still runs.
    EXPECT_EQ(ini.ReadString("Directories", "TRACEPAD_PCB", ""), shell_.data_file("boards"));
}

} // namespace
