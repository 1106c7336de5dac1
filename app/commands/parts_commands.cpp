/*
 * Moves figures between the document and files of their own through the database's second model.
 * Registering copies the picked selection into that model, asks for a file, descriptions and a
 * base point, and writes the model out. Placing runs the other way: PlaceFromFile asks for the
 * file, ReadPlacementSource loads it into the process model and makes the main model current
 * again, and PlaceByClicks stamps the loaded figures at the clicked points. The loaded model must
 * therefore stay untouched until the clicking ends.
 */
#include "app/commands/parts_commands.h"

#include <array>
#include <cstdio>
#include <exception>

#include "Utils/stringutils.h"
#include "Utils/utils_math.h"
#include "app/commands/document_file_commands.h"
#include "app/document_header.h"
#include "app/file_command_guards.h"
#include "app/numeric_bar.h"
#include "app/view_interaction.h"
#include "mware/document_file.h"
#include "mware/undo_transaction.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/sysutils.h"
#include "platform/vcl/file_dialogs.h"

namespace {

constexpr const char* kPartsSaveFilter = "Parts files *.vlpt|*.vlpt|All files *.*|*.*";
constexpr const char* kPartsLoadFilter = "Part files *.vlpt|*.vlpt|All Files *.*|*.*";
constexpr const char* kLayoutFilter = "PCB Files *.vlt|*.vlt|All Files *.*|*.*";
constexpr const char* kPartsSaveKey = "ORIGINAL_PARTSSAVE";
constexpr const char* kPartsLoadKey = "ORIGINAL_PARTSLOAD";
constexpr const char* kLayoutKey = "ORIGINAL_PCB";
constexpr int kPickBasePoint = 2001;
constexpr int kPickPlacement = 2045;
constexpr int kFolderRefused = 1063;
constexpr int kFileMissing = 1007;

// The base point as text of at most 15 characters that reads back as a number: the shortest
// form first, fewer significant digits while it is too long.
std::string base_point_text(double value) {
    std::string text = FloatToStr(value);
    // Each pass drops one significant digit, so precision is given up only as far as the length
    // demands. "-1234.56789012377" has 17 characters; 14 digits give "-1234.5678901238" with 16,
    // and 13 digits give "-1234.567890124" with 15, which ends the loop.
    for (int digits = 14; text.size() > 15 && digits > 0; --digits) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        text = buffer;
    }
    return text;
}

// A base-point field as a number; false when it is not one (an empty field is 0).
bool read_base_point(const char* field, double& value) {
    try {
        value = cutils::StringToDouble(field);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Back on the main model whatever way the scope is left.
struct MainModelOnExit {
    mware::mware_basis& db;
    ~MainModelOnExit() { db.SelectProcessModel(false); }
};

} // namespace

// Register ------------------------------------------------------------------------------------

void PartsCommands::FileRegistSymExecute() {
    TRunningGuard running(actions_.Get("FileRegistSym"));
    if (!running)
        return;
    mware::mware_basis& db = context_.database;
    const bool picked = interaction_.PickObjectsWithFilter();
    // The model is chosen before the copy below, which fills it, and before
    // SelectProcessModel(true) later makes it current for the write.
    db.process_model = mware::db_cad2();
    if (!picked) {
        editing_.TakeStopRequest();
        editing_.DrawSelections(3, true);
        return;
    }
    // The copy is taken before any dialog opens, so the file gets the selection as it was picked.
    db.CopySelectionToWorkModel(false);

    TSaveDialog& dialog = context_.user.SaveFileDialog();
    dialog.Filter = kPartsSaveFilter;
    dialog.FileName.clear();
    dialog.InitialDir = context_.files.DirectoryOr(kPartsSaveKey, context_.data_folder);
    // Only cancelled descriptions lead to another round. The file name was cleared before the loop
    // and not inside it, so the dialog still holds the earlier choice when it returns.
    for (;;) {
        if (!dialog.Execute() || dialog.FileName.empty())
            return;
        std::string target = dialog.FileName;
        // A name without an extension gets the parts ending, so "amp" becomes "amp.vlpt"; a name
        // that has one keeps it.
        if (platform::file_extension(target).empty())
            target += ".vlpt";
        if (!DocumentFolderTakesFiles(target)) {
            context_.user.ShowTableMessage(kFolderRefused);
            return;
        }
        std::array<std::string, 3> descriptions;
        if (!AskDocumentDescriptions(context_.user, descriptions))
            continue; // the save dialog comes again
        mware::TCadFileHeader header = MakeDocumentHeader(true, descriptions);

        double bx = 0, by = 0;
        const bool based = editing_.PickPointByMessage(kPickBasePoint, "1", true, bx, by);
        // The selection is drawn again before the result of the pick is looked at, so this happens
        // for a picked point and an abandoned one alike.
        editing_.DrawSelections(3, true);
        if (!based) {
            editing_.TakeStopRequest();
            editing_.DeleteAllCrossPoints();
            return;
        }
        mware::TCadFileHeader::set_text(header.reference_x, base_point_text(bx));
        mware::TCadFileHeader::set_text(header.reference_y, base_point_text(by));
        // The part is written whole beside the target and only then renamed over it, so an
        // earlier parts file of the name stays whole when the write fails.
        db.SelectProcessModel(true);
        const bool written = WriteDocument(db, context_.user, target, header);
        // The main model is made current before the result is tested, so a write that reports
        // failure also returns on it.
        db.SelectProcessModel(false);
        if (!written)
            return;
        // The folder is remembered only after a successful write; a cancelled or failed one leaves
        // the earlier folder in place.
        context_.files.StoreDirectory(kPartsSaveKey, dialog.FileName);
        editing_.DeleteAllCrossPoints();
        return;
    }
}

// Place and layout ----------------------------------------------------------------------------

bool PartsCommands::ReadPlacementSource(const std::string& path, double& bx, double& by) {
    mware::mware_basis& db = context_.database;
    db.process_model = mware::db_cad2();
    // Declared before the switch to the process model, so the early return, the normal return and
    // an exception all pass through its destructor.
    MainModelOnExit back{db};
    db.SelectProcessModel(true);
    mware::TCadFileHeader header;
    int result = mware::load_read_error;
    try {
        result = mware::LoadDocumentFile(path, header, db);
    } catch (const Exception&) {
        // A file that cannot be opened is a read error, not the end of the program.
        result = mware::load_read_error;
    }
    if (result != mware::load_ok) {
        context_.user.ShowTableMessage(DocumentLoadFailureMessage(result));
        return false;
    }
    // Empty reference fields read as 0, so such a file is placed by its own origin (0, 0). Both
    // outputs are valid only when the result is true: if x fails, y is not read at all.
    return read_base_point(header.reference_x, bx) && read_base_point(header.reference_y, by);
}

void PartsCommands::PlaceByClicks(double bx, double by, bool layout_only) {
    mware::mware_basis& db = context_.database;
    TForm14& bar = editing_.NumericBar();
    // Each round takes one angle and then any number of clicks with it. Ending the picks without a
    // stop request comes back here for another angle; cancelling the angle entry leaves the
    // method.
    for (;;) {
        double typed = 0;
        // Lets the user accept an empty angle field as 0 degrees. The numeric bar is shared with
        // other entries, so the flag is put back right after this one, before the result is
        // tested.
        bar.FEmptyIsZero = true;
        const bool angled = editing_.AskNumericValue("Form14TitleBarAngle", "", 1, typed);
        bar.FEmptyIsZero = false;
        if (!angled)
            return;
        // The angle is typed in degrees and placed in radians: 90 becomes about 1.5708.
        const double angle = typed * cutils::kPi * (1.0 / 180);
        double px = 0, py = 0;
        while (editing_.PickPointByMessage(kPickPlacement, "1", false, px, py)) {
            // The transaction lives for one pass of the loop, so each click is an undo step of its
            // own and undoing takes back one placement, not the whole series.
            mware::UndoTransaction undo_step(db);
            if (layout_only)
                db.PlaceLayout(bx, by, px, py, angle);
            else
                db.PlacePart(bx, by, px, py, angle);
            undo_step.Commit();
            // The layer tree follows the database's change notice.
            editing_.UpdateUndoRedoActions();
            context_.view.RedrawView();
        }
        // Taking the request also clears it, so it does not linger for the next command.
        if (editing_.TakeStopRequest()) {
            context_.files.MarkDocumentLoaded();
            return;
        }
    }
}

void PartsCommands::PlaceFromFile(TAction& action, const char* filter, const char* key,
                                  const std::string& default_folder, bool layout_only) {
    // Held until the placements are finished, since the dialog and the picks let the user reach
    // the menu again while this command is still running.
    TRunningGuard running(action);
    if (!running)
        return;
    TOpenDialog& dialog = context_.user.OpenFileDialog();
    dialog.Filter = filter;
    dialog.FileName.clear();
    dialog.InitialDir = context_.files.DirectoryOr(key, default_folder);
    if (!dialog.Execute())
        return;
    const std::string path = dialog.FileName;
    if (!platform::file_exists(path)) {
        context_.user.ShowTableMessage(kFileMissing);
        return;
    }
    // Stored before the file is read, so the folder is remembered even when the file turns out to
    // be unreadable.
    context_.files.StoreDirectory(key, path);
    double bx = 0, by = 0;
    if (!ReadPlacementSource(path, bx, by))
        return;
    PlaceByClicks(bx, by, layout_only);
    editing_.DeleteAllCrossPoints();
}

void PartsCommands::FilePlaceSymExecute() {
    const bool japanese = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
    const std::string& data = context_.data_folder;
    // The default folder counts only while none is remembered under the key: the "Prt" folder
    // inside the data folder for a Japanese user, the data folder itself otherwise.
    PlaceFromFile(actions_.Get("FilePlaceSym"), kPartsLoadFilter, kPartsLoadKey,
                  japanese ? platform::join_path(data, "Prt") : data, false);
}

void PartsCommands::FileLayoutExecute() {
    PlaceFromFile(actions_.Get("FileLayout"), kLayoutFilter, kLayoutKey,
                  platform::join_path(context_.data_folder, "Data"), true);
}
