// Parts and layouts: a selection kept in a parts file of its own with a base point, stamped
// into the document as often as the user clicks; and another document's machining boards laid
// out the same way, to panelise several boards on one sheet. The database's process model is
// the scratch model of both; the commands return to the main model on every way out.

#include <cstdio>

#include "Utils/stringutils.h"
#include "Utils/utils_math.h"
#include "app/commands/document_file_commands.h"
#include "app/document_header.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/numeric_bar.h"
#include "app/view_interaction.h"
#include "mware/document_file.h"
#include "mware/undo_transaction.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/sysutils.h"

namespace {

constexpr const char* kPartsSaveFilter = "Parts files *.vlpt|*.vlpt|All files *.*|*.*";
constexpr const char* kPartsLoadFilter = "Part files *.vlpt|*.vlpt|All Files *.*|*.*";
constexpr const char* kLayoutFilter = "PCB Files *.vlt|*.vlt|All Files *.*|*.*";
constexpr const char* kPartsSaveKey = "ORIGINAL_PARTSSAVE";
constexpr const char* kPartsLoadKey = "ORIGINAL_PARTSLOAD";
constexpr const char* kLayoutKey = "ORIGINAL_PCB";

// The base point as text of at most 15 characters that reads back as a number: the shortest
// form first, fewer significant digits while it is too long.
std::string base_point_text(double value) {
    std::string text = FloatToStr(value);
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

void TForm1::FileRegistSymExecute(TObject*) {
    TRunningGuard running(*Action("FileRegistSym"));
    if (!running)
        return;
    const bool picked = Interaction().PickObjectsWithFilter();
    CadBasis.process_model = mware::db_cad2();
    if (!picked) {
        StopRequest = false;
        DrawSelections(3, true);
        return;
    }
    CadBasis.CopySelectionToWorkModel(false);

    SaveDialog1->Filter = kPartsSaveFilter;
    SaveDialog1->FileName.clear();
    SaveDialog1->InitialDir = DirectoryOr(kPartsSaveKey, DataFolder);
    for (;;) {
        if (!SaveDialog1->Execute() || SaveDialog1->FileName.empty())
            return;
        std::string target = SaveDialog1->FileName;
        if (platform::file_extension(target).empty())
            target += ".vlpt";
        if (!DocumentFolderTakesFiles(target)) {
            ShowTableMessage(1063);
            return;
        }
        std::array<std::string, 3> descriptions;
        if (!AskDocumentDescriptions(*this, descriptions))
            continue; // the save dialog comes again
        mware::TCadFileHeader header = MakeDocumentHeader(true, descriptions);

        double bx = 0, by = 0;
        const bool based = PickPointByMessage(2001, "1", true, bx, by);
        DrawSelections(3, true);
        if (!based) {
            StopRequest = false;
            DeleteAllCrossPoints();
            return;
        }
        mware::TCadFileHeader::set_text(header.reference_x, base_point_text(bx));
        mware::TCadFileHeader::set_text(header.reference_y, base_point_text(by));
        // The part is written whole beside the target and only then renamed over it, so an
        // earlier parts file of the name stays whole when the write fails.
        CadBasis.SelectProcessModel(true);
        const bool written = WriteDocument(CadBasis, *this, target, header);
        CadBasis.SelectProcessModel(false);
        if (!written)
            return;
        StoreDirectory(kPartsSaveKey, SaveDialog1->FileName);
        DeleteAllCrossPoints();
        return;
    }
}

// Place and layout ----------------------------------------------------------------------------

bool TForm1::ReadPlacementSource(const std::string& path, double& bx, double& by) {
    CadBasis.process_model = mware::db_cad2();
    MainModelOnExit back{CadBasis};
    CadBasis.SelectProcessModel(true);
    mware::TCadFileHeader header;
    int result = mware::load_read_error;
    try {
        result = mware::LoadDocumentFile(path, header, CadBasis);
    } catch (const Exception&) {
        // A file that cannot be opened is a read error, not the end of the program.
        result = mware::load_read_error;
    }
    if (result != mware::load_ok) {
        ShowTableMessage(DocumentLoadFailureMessage(result));
        return false;
    }
    return read_base_point(header.reference_x, bx) && read_base_point(header.reference_y, by);
}

void TForm1::PlaceByClicks(double bx, double by, bool layout_only) {
    for (;;) {
        double typed = 0;
        Form14->FEmptyIsZero = true;
        const bool angled = AskNumericValue("Form14TitleBarAngle", "", 1, typed);
        Form14->FEmptyIsZero = false;
        if (!angled)
            return;
        const double angle = typed * cutils::kPi * (1.0 / 180);
        double px = 0, py = 0;
        while (PickPointByMessage(2045, "1", false, px, py)) {
            mware::UndoTransaction undo_step(CadBasis);
            if (layout_only)
                CadBasis.PlaceLayout(bx, by, px, py, angle, PropCad);
            else
                CadBasis.PlacePart(bx, by, px, py, angle, PropCad);
            undo_step.Commit();
            ShowChange();
        }
        if (TakeStopRequest()) {
            DocumentModified = true;
            return;
        }
    }
}

void TForm1::PlaceFromFile(TAction& action, const char* filter, const char* key,
                           const std::string& default_folder, bool layout_only) {
    TRunningGuard running(action);
    if (!running)
        return;
    OpenDialog1->Filter = filter;
    OpenDialog1->FileName.clear();
    OpenDialog1->InitialDir = DirectoryOr(key, default_folder);
    if (!OpenDialog1->Execute())
        return;
    const std::string path = OpenDialog1->FileName;
    if (!platform::file_exists(path)) {
        ShowTableMessage(1007);
        return;
    }
    StoreDirectory(key, path);
    double bx = 0, by = 0;
    if (!ReadPlacementSource(path, bx, by))
        return;
    PlaceByClicks(bx, by, layout_only);
    DeleteAllCrossPoints();
}

void TForm1::FilePlaceSymExecute(TObject*) {
    const bool japanese = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
    PlaceFromFile(*Action("FilePlaceSym"), kPartsLoadFilter, kPartsLoadKey,
                  japanese ? platform::join_path(DataFolder, "Prt") : DataFolder, false);
}

void TForm1::FileLayoutExecute(TObject*) {
    PlaceFromFile(*Action("FileLayout"), kLayoutFilter, kLayoutKey, platform::join_path(DataFolder, "Data"),
                  true);
}
