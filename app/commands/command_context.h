#pragma once

// What a command of the main window works with, instead of the window itself: the document
// database and its property snapshot, the view, the user's side (message table, captions,
// prompt, file dialogs, the window dialogs open over), the files and folders of the document,
// the settings and the conditions. The services are abstract: the main window provides them
// now, the view's interaction object and others can take them over without a command
// changing. A command file includes this header, not the main window's.

#include <string>
#include <vector>

#include "Usrvcl/TCadPaintBox.h"
#include "app/program_settings.h"
#include "mware/cad_folder.h"
#include "mware/machine_settings.h"
#include "mware/mw_conditions.h"
#include "mware/mware_basis.h"
#include "mware/prop_cad.h"
#include "mware/trans_condition.h"

class TForm;
class TOpenDialog;
class TSaveDialog;

// The view as the commands use it.
class CommandView {
public:
    virtual ~CommandView() = default;
    // The document drawn afresh and shown.
    virtual void RedrawView() = 0;
    // After a load added boards: the whole drawing shown and the layer tree rebuilt.
    virtual void DocumentLoaded() = 0;
    // The unit box of the tool bar set to inch or millimetre.
    virtual void ShowDisplayUnit(bool inch) = 0;
    // The display unit of the unit box: "Inch" for its first entry, else "mm".
    virtual std::string GetCurrentUnit() const = 0;
    // The display unit as an index: 0 inch, otherwise millimetre.
    virtual int DisplayUnitIndex() const = 0;
    // The board and layer that new figures go to.
    virtual int CurrentBoardHandle() const = 0;
    virtual int CurrentLayerHandle() const = 0;
    // The view control the document is drawn in.
    virtual Usrvcl::TAPCadBox& Box() = 0;
};

// The user's side: messages of the table, captions, the command prompt, the file dialogs and
// the window the dialogs open over.
class CommandUser {
public:
    virtual ~CommandUser() = default;
    // The text of a message of the table; empty before the table is loaded.
    virtual std::string MessageOf(int number) const = 0;
    // A message of the table in a box with an OK button.
    virtual void ShowTableMessage(int number) = 0;
    // A message of the table with the buttons of the style; the button pressed (IDYES, IDNO,
    // ...), IDCANCEL before the table is loaded.
    virtual int AskTableMessage(int number, unsigned style) = 0;
    // The text of a key of the caption list, or the fallback when the list has none.
    virtual std::string CaptionText(const std::string& key,
                                    const std::string& fallback = "") const = 0;
    // The caption file of the CAD dialogs.
    virtual const std::string& CaptionFile() const = 0;
    // The caption file of the machine dialogs.
    virtual const std::string& MachineCaptionFile() const = 0;
    virtual TOpenDialog& OpenFileDialog() = 0;
    virtual TSaveDialog& SaveFileDialog() = 0;
    // The window the dialogs open over; disabled while a long file command runs.
    virtual TForm& Window() = 0;
    // Opens a page in the desktop's browser; false when none opened it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// The document and its files: the file handed over for the next load, the folders the settings
// remember for each kind of file, the recent-file list, the change mark of a load, and the
// document given up, reset and finished after an import.
class CommandFiles {
public:
    virtual ~CommandFiles() = default;
    // The file a drop, the recent list or a second start handed over; empty when none.
    virtual const std::string& PendingFile() const = 0;
    virtual void ClearPendingFile() = 0;
    // The folder remembered under the key of the settings' Directories, or the fallback.
    virtual std::string DirectoryOr(const char* key, const std::string& fallback) = 0;
    // Remembers the folder of the path under the key.
    virtual void StoreDirectory(const char* key, const std::string& path) = 0;
    // The path at the head of the recent files, and the menu rebuilt.
    virtual void AddRecentFile(const std::string& path) = 0;
    // A load or import changed the document in a way the undo positions do not show.
    virtual void MarkDocumentLoaded() = 0;
    // Offers a changed document for saving: 3 unchanged, 0 saved, 1 given up (No), 2 Cancel.
    virtual int InquireDesing() = 0;
    // The document reset to an empty one built from the templates, unnamed and unchanged.
    virtual void ResetDocument() = 0;
    // After an import into the reset document: the loaded conditions and aperture tables taken,
    // the document unnamed but changed (titled by the file when there is one), shown whole
    // with its layer tree rebuilt.
    virtual void FinishImport(const std::string& path) = 0;

    // The open document: its file, its change state, its backup and how it is shown.
    // The file of the open document; empty for an unnamed one.
    virtual const std::string& OpenDocumentPath() const = 0;
    // The document named by the path (empty: unnamed) and the window titled by it.
    virtual void NameDocument(const std::string& path) = 0;
    // True when the undo positions moved since the last save or load, or a load or an import
    // changed the document in a way they do not show.
    virtual bool DocumentChanged() const = 0;
    // The document counts as unchanged: at its present undo positions when `saved`, else only
    // the change mark of a load cleared.
    virtual void MarkDocumentUnchanged(bool saved) = 0;
    // The board templates of the system file, in their order.
    virtual std::vector<mware::TCadFolder>& BoardTemplates() = 0;
    // After a document was read: its special boards' formats, tool lists and aperture tables
    // taken into the conditions, the templates and the database.
    virtual void TakeDocumentConditions() = 0;
    // The backup after a change (0 new, 1 load or save, 2 changed, 3 after a failed command).
    virtual void BackUpDocument(int mode) = 0;
    // The document shown whole with its view history cleared and its layer tree rebuilt.
    virtual void ShowWholeDocument() = 0;

    // The condition files are saved at the end once a command changed the conditions.
    virtual void MarkConditionsChanged() = 0;
    // The layer tree built afresh (its counts, colours and names).
    virtual void RebuildLayerTree() = 0;
    // The machine settings of the chosen machine line.
    virtual mware::TMachineSettings& MachineSettings() = 0;
    // The name of the mode the window is in ("ModeCAMQY", "Simplan" ...).
    virtual const std::string& CurrentMode() const = 0;
};

struct CommandContext {
    mware::mware_basis& database;
    // The database's snapshot, to read: changes go through the database's operations.
    const mware::TProp_Cad& props;
    CommandView& view;
    CommandUser& user;
    CommandFiles& files;
    ProgramSettings& settings;
    mware::TMWConditions& conditions;
    mware::TTransCondition& trans_condition;
    // The shared data folder ("APL.ini" and the other CAD systems' lists live there).
    const std::string& data_folder;
    // The display names of the other CAD systems' list formats.
    const std::vector<std::string>& aperture_format_names;
};
