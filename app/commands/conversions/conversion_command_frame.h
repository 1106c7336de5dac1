#pragma once

// What every engine conversion command holds for one run and how it ends: the program
// settings, the engine bridge (constructed first, destroyed last, which ends the engine) with
// its loop steps switched off, the run log, the condition dialog, the messages and captions by
// key, the layer kind names of the dialog's rows, the tool table check and the completion that
// refreshes the window. The destructor is the clean-up of every end.

#include "app/commands/conversions/conversion_context.h"
#include "mware/contora_contoure.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

class TForm9;
class TIniFile;

class ConversionCommandFrame {
public:
    ConversionCommandFrame(const ConversionCommandFrame&) = delete;
    ConversionCommandFrame& operator=(const ConversionCommandFrame&) = delete;

protected:
    // The tool list of the command's kind of work, with the tool table its passes' pens come
    // from: the isolation tools ("Outline") or the board-outline routers ("OutwardForm").
    struct ToolList {
        std::vector<double> mware::TMWConditions::*diameters;
        std::vector<cutils::TAperture> mware::TMWConditions::*apertures;
    };
    static constexpr ToolList kIsolationTools{&mware::TMWConditions::Outlines,
                                              &mware::TMWConditions::OutlineApertures};
    static constexpr ToolList kRoutingTools{&mware::TMWConditions::OutwardForms,
                                            &mware::TMWConditions::OutwardFormApertures};

    // Opens (and empties) the run log at log_path; the dialog offers the tools of the list.
    ConversionCommandFrame(const ConversionContext& services, const std::string& log_path,
                           ToolList tools);
    // The dialog deleted and the database's added-geometries list emptied.
    ~ConversionCommandFrame();

    // A message of the table in a box; its answer.
    int Show(int number, unsigned style) const;
    std::string Text(int number) const;
    std::string Caption(const std::string& key) const;

    // The condition dialog over a copy of the snapshot, with the names of the 14 layer kinds
    // and its tool chooser's texts (title key); the dialog edits the tool numbers.
    TForm9& MakeDialog(std::vector<int>& tool_numbers, const std::string& chooser_title_key);
    // Whether the tool number indexes the command's tool list and its diameter is above 0; any
    // other tool is refused with a message.
    bool ToolUsable(int tool) const;
    // The diameters of the command's tool list.
    const std::vector<double>& ToolDiameters() const;
    // Each named board without apertures gets the tool table of the command's list, so that a
    // pass's tool number names its pen.
    void ProvideToolPens(const std::vector<int>& board_handles);
    // The dialog's rows edit a copy of the snapshot; the copy's layer kinds go into the
    // document when the run goes on, so an early end leaves the document's own kinds.
    void TakeDialogLayerKinds();
    // The window after a completed run: the snapshot and undo positions from the document, the
    // undo and redo actions and the layer tree brought up to date, the view redrawn, the
    // document marked changed.
    void RefreshWindow();

    ConversionContext services_;
    ToolList tools_;
    mware::mware_basis& db_;
    std::unique_ptr<TIniFile> settings_;
    mware::ContoraContoure bridge_;
    std::ofstream log_;
    // The snapshot the condition dialog edits.
    mware::TProp_Cad dialog_props_;
    std::unique_ptr<TForm9> dialog_;
};
