#pragma once

// The isolation-contour command of the main window (action TransTransContora): the conditions
// asked in the contour dialog, the negative range's frame, the clear-type choice for earlier
// results, the copper of the etch layers through the engine pass by pass into the contour
// layers, and the completion that refreshes the window and keeps the tool numbers. Every end
// runs one clean-up: the action unchecked, the dialog deleted, the window enabled again.

#include "mware/contora_contoure.h"
#include "mware/contour_settings.h"
#include "mware/contour_sources.h"
#include "mware/isolation_contour_run.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

class TForm1;
class TForm9;
class TIniFile;

class IsolationContourCommand {
public:
    explicit IsolationContourCommand(TForm1& form);
    ~IsolationContourCommand();
    IsolationContourCommand(const IsolationContourCommand&) = delete;
    IsolationContourCommand& operator=(const IsolationContourCommand&) = delete;

    // The whole run; returns when the command ends, by any end.
    void Run();

private:
    bool ShowDialog();
    bool NegativeRange();
    bool ReadDialogResults();
    void AskClearTypes();
    void ProvideToolPens();
    bool PrepareSources();
    bool PreCheck();
    bool ConvertSides();
    void Complete();

    int Show(int number, unsigned style) const;
    std::string Text(int number) const;
    std::string Caption(const std::string& key) const;

    TForm1& form_;
    std::unique_ptr<TIniFile> settings_;
    mware::ContoraContoure bridge_;
    std::ofstream log_;
    std::unique_ptr<TForm9> dialog_;
    mware::TContourSettings conditions_;
    mware::TIsolationContourJob job_;
    mware::TContourSides sides_;
    std::vector<int> tool_numbers_; // the ten tool indexes, entries 0-2 edited by the dialog
    double isolation_tool_diameter_ = 0.0;
    bool clearance_check_ = false;
    bool lands_only_after_first_ = false;
};
