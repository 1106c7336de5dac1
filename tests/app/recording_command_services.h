/*
 * Lets commands run without a main window: one object stands in for the view, the user and the
 * file services, and a small fixture base builds a context around it. A command changes the
 * database directly and reaches the rest through the services, which log many of the calls and
 * keep state such as folders, recent paths and the document name in public fields. A test sets
 * those fields before the run and reads them afterwards. A test that needs a board calls
 * MakeOneBoardDocument first, which also empties the log.
 */
#pragma once

// The command context's services for tests that run command families without the main window.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Usrvcl/TCadPaintBox.h"
#include "app/commands/command_context.h"
#include "platform/user_services.h"
#include "platform/vcl/control.h"
#include "platform/system_info.h"
#include "platform/vcl/file_dialogs.h"
#include "support/temp_dir.h"

// The view, the user's side and the files as a command sees them, each call written down in
// order ("name" or "name:argument"). Folders are kept in a map, the reset rebuilds the
// document from the templates as the window's does.
class RecordingServices : public CommandView, public CommandUser, public CommandFiles {
public:
    // The database is held by reference and must outlive this object. The form, the dialogs and
    // the paint box get no parent.
    explicit RecordingServices(mware::mware_basis& database)
        : database_(database), window_(nullptr), open_(nullptr), save_(nullptr), box_(nullptr) {}

    // Not a full trace: queries and calls that only change a field, such as AddRecentFile or
    // MarkDocumentLoaded, leave no entry here.
    std::vector<std::string> calls;
    std::map<std::string, std::string> folders;
    std::vector<std::string> recent;
    std::string pending;
    std::string document;
    bool changed = false;
    // What InquireDesing returns; a test sets it beforehand to choose the branch a command takes.
    int inquiry_answer = 3;
    std::vector<mware::TCadFolder> templates;
    // The current board and layer of the view.
    int board = 0;
    int layer = 0;

    // The whole entry must match, argument included: "message:12" is found, "message" alone is
    // not.
    bool called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    // CommandView
    void RedrawView() override { calls.push_back("RedrawView"); }
    void DocumentLoaded() override { calls.push_back("DocumentLoaded"); }
    void ShowDisplayUnit(bool inch) override { calls.push_back(inch ? "unit:inch" : "unit:mm"); }
    // Stays "mm" even after ShowDisplayUnit(true), which only logs "unit:inch".
    std::string GetCurrentUnit() const override { return "mm"; }
    int DisplayUnitIndex() const override { return 1; }
    int CurrentBoardHandle() const override { return board; }
    int CurrentLayerHandle() const override { return layer; }
    Usrvcl::TAPCadBox& Box() override { return box_; }

    // CommandUser
    std::string MessageOf(int number) const override { return "message " + std::to_string(number); }
    void ShowTableMessage(int number) override {
        calls.push_back("message:" + std::to_string(number));
    }
    // The question is logged and answered with cancel, so a command that asks goes down its
    // cancelled path.
    int AskTableMessage(int number, unsigned) override {
        calls.push_back("ask:" + std::to_string(number));
        return platform::IDCANCEL;
    }
    std::string CaptionText(const std::string&, const std::string& fallback) const override {
        return fallback;
    }
    const std::string& CaptionFile() const override { return caption_file_; }
    const std::string& MachineCaptionFile() const override { return caption_file_; }
    TOpenDialog& OpenFileDialog() override { return open_; }
    TSaveDialog& SaveFileDialog() override { return save_; }
    TForm& Window() override { return window_; }
    bool OpenUrl(const std::string&) override { return false; }

    // CommandFiles
    const std::string& PendingFile() const override { return pending; }
    void ClearPendingFile() override { pending.clear(); }
    // The fallback is used only for a key never stored; a folder stored as an empty string is
    // returned as it is.
    std::string DirectoryOr(const char* key, const std::string& fallback) override {
        const auto found = folders.find(key);
        return found == folders.end() ? fallback : found->second;
    }
    void StoreDirectory(const char* key, const std::string& path) override {
        // Takes a file path and keeps its folder: "/boards/a.vlt" is stored as "/boards". A bare
        // file name has no parent and stores an empty string.
        folders[key] = std::filesystem::path(path).parent_path().string();
    }
    // Appended as it comes, so the newest is last and a path added twice appears twice, unlike the
    // window's list.
    void AddRecentFile(const std::string& path) override { recent.push_back(path); }
    void MarkDocumentLoaded() override { changed = true; }
    int InquireDesing() override {
        calls.push_back("InquireDesing");
        return inquiry_answer;
    }
    // The call is logged before the database is rebuilt. The document name is cleared, but the
    // changed flag keeps its value.
    void ResetDocument() override {
        calls.push_back("ResetDocument");
        database_.ResetDocument();
        document.clear();
    }
    void FinishImport(const std::string&) override { calls.push_back("FinishImport"); }
    const std::string& OpenDocumentPath() const override { return document; }
    void NameDocument(const std::string& path) override {
        calls.push_back("NameDocument:" + path);
        document = path;
    }
    bool DocumentChanged() const override { return changed; }
    // Both forms clear the flag; the log entry tells a save from a plain reset of the flag.
    void MarkDocumentUnchanged(bool saved) override {
        calls.push_back(saved ? "Unchanged:saved" : "Unchanged");
        changed = false;
    }
    // A reference to the public field, so a command's edits to the templates can be seen by the
    // test.
    std::vector<mware::TCadFolder>& BoardTemplates() override { return templates; }
    void TakeDocumentConditions() override { calls.push_back("TakeDocumentConditions"); }
    void BackUpDocument(int mode) override { calls.push_back("BackUp:" + std::to_string(mode)); }
    void ShowWholeDocument() override { calls.push_back("ShowWholeDocument"); }
    void RebuildLayerTree() override { calls.push_back("RebuildLayerTree"); }
    mware::TMachineSettings& MachineSettings() override { return machine_; }
    const std::string& CurrentMode() const override { return mode_; }
    void MarkConditionsChanged() override { calls.push_back("ConditionsChanged"); }

private:
    mware::mware_basis& database_;
    std::string caption_file_;
    std::string mode_ = "Simplan";
    mware::TMachineSettings machine_;
    TForm window_;
    TOpenDialog open_;
    TSaveDialog save_;
    Usrvcl::TAPCadBox box_;
};

// A command context of its own: a database holding one board with the layer "Top" (its
// property snapshot the database's own, as the window's context has it), settings and
// conditions, and the recording services.
class RecordedContext {
protected:
    void MakeOneBoardDocument() {
        // The template is appended, so a second call in one test would leave two boards.
        services_.templates.emplace_back(0, "board");
        services_.templates.back().layers.emplace_back(1, "Top");
        // The database must have its templates before the reset, which rebuilds the document from
        // them.
        database_.InitDatabase(services_.templates, platform::LANG_ENGLISH);
        services_.ResetDocument();
        // The reset above logged itself; clearing leaves a test with only the calls of its own
        // command.
        services_.calls.clear();
    }

    // services_ is passed three times, once for each interface it implements: view, user and
    // files.
    CommandContext context() {
        return {database_, props_,      services_,        services_,      services_,
                settings_, conditions_, trans_condition_, folder_.path(), format_names_};
    }

    testing_support::TempDir folder_;
    // Declared before props_ and services_, whose initialisers use it. Members are built in the
    // order of declaration and destroyed in reverse, so the database outlives both.
    mware::mware_basis database_;
    const mware::TProp_Cad& props_ = database_.Props();
    ProgramSettings settings_;
    mware::TMWConditions conditions_;
    mware::TTransCondition trans_condition_;
    std::vector<std::string> format_names_;
    RecordingServices services_{database_};
};
