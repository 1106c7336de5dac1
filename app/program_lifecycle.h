#pragma once

// The start and the end of the main program: the settings, language files, board templates,
// database and message table loaded at the first show and the start mode entered; the close
// request that a changed document, a candidate choice or a command waiting for input may
// refuse; the end that writes the settings back (not after a failure), keeps the condition
// files when the user wants them kept, and removes the plug-ins and the engine's temporary
// files. It reaches the window through ProgramLifecycleWindow and the mode set-up it is given.

#include <memory>
#include <string>
#include <vector>

#include "Utils/public_messages.h"
#include "app/program_lifecycle_window.h"
#include "platform/vcl/types.h"

class ModeSetup;

class ProgramLifecycle {
public:
    ProgramLifecycle(std::unique_ptr<ProgramLifecycleWindow> window, ModeSetup& modes);
    ~ProgramLifecycle();
    ProgramLifecycle(const ProgramLifecycle&) = delete;
    ProgramLifecycle& operator=(const ProgramLifecycle&) = delete;

    // Writes the condition files at the end when the user keeps them (bound once they are
    // loaded, so an end before that leaves the files alone).
    TNotifyEvent OnSaveConditionFiles;

    // The first show: settings and language files, then the start mode. False when the
    // program cannot go on (the end has run already).
    bool FirstShow(const std::vector<std::string>& arguments);
    // Loads settings and language files at the first show; on a file the program cannot work
    // without it shows why, sets both end marks and asks the application to end.
    void get_preserved_values();
    // Writes the settings back (only when the data folder takes a file) and closes the mode.
    void put_preserved_values();
    // The start mode: the last one when it is offered, else the first CAD mode that is.
    std::string StartModeName() const;
    // The end of the process, once: settings written back unless ending after a failure,
    // plug-ins unloaded.
    void EndProcess();
    // The close request: false refuses it (candidate choice open, a command waiting for input,
    // or the save question cancelled).
    bool FormCloseQuery();
    // The close that goes on: drawing suppressed, the end of the process, the backup deleted.
    void FormClose();
    // The exit command: the close handler asks about the document and clears the exit
    // action's mark when the close is refused.
    void FileExitExecute();

    // Set once the database has started at the first show: the view draws from then on.
    bool DatabaseStarted() const { return database_started_; }

private:
    // Ends a start that cannot go on: both end marks, the end of the process, the
    // application asked to end.
    void AbortStartup();
    // The window placed on the monitors there are now, as the settings left it.
    void PlaceWindow();
    // The caption file's names of the other CAD systems' list formats.
    void TakeFormatNames();
    // The window's placement and the boxes' choices into the settings.
    void CollectWindowSettings();
    // The view's settings go to the database at start and come back from it at the end.
    void HandSettingsToDatabase();
    void TakeSettingsFromDatabase();
    // The end's question whether to save the condition files, with its stored answer. After a
    // failure nothing is asked: the stored answer decides and the settings stay untouched.
    bool AskSaveConditionFiles();
    void DeleteEngineTemporaryFiles();

    std::unique_ptr<ProgramLifecycleWindow> window_;
    ModeSetup& modes_;
    // Where the message table writes its status texts: the window's status bar.
    std::unique_ptr<mware::TPublicMessages::StatusBar> status_output_;
    bool ended_ = false;
    bool database_started_ = false;
};
