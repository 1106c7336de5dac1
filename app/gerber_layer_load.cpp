// A Gerber file's first layer added to a board and layer that the caller names (the plug-ins'
// Gerber load): read as the Gerber load command reads it, moved by the caller's offset, its
// clear regions paired with their dark ones, and added either as figures or as chains drawn
// with a pen. No undo step is opened; a caller that wants one brackets the call.

#include "app/gerber_layer_load.h"

#include "Utils/gerber274x.h"
#include "app/commands/command_context.h"
#include "app/file_command_scope.h"
#include "app/gerber_file_reading.h"
#include "app/progress_window.h"
#include "mware/layer_loading.h"
#include "mware/prop_cad_queries.h"

#include <algorithm>
#include <vector>

namespace {

// The figures of the file's first layer, moved by minus the offset; false when the data do not
// convert (after the reader's text was shown).
bool convert_first_layer(const CommandUser& user, FileCommandScope& scope,
                         cutils::TGerber274x& data, cutils::TGerber274Param format,
                         const std::vector<cutils::TAperture>& apertures, double offset_x,
                         double offset_y, cutils::TGeometricDatasComposite& first,
                         std::vector<std::pair<int, int>>& pairs) {
    scope.SetStepText(user.CaptionText("Form12Label3", "データ変換中１"));
    if (offset_x != 0.0 || offset_y != 0.0) {
        format.io_given = true;
        format.io_x = -offset_x;
        format.io_y = -offset_y;
    }
    std::vector<cutils::TGeometricDatasComposite> lists;
    try {
        cutils::BuildArtworkFigures(data, format, apertures, lists, pairs, [&] {
            scope.SetStepText(user.CaptionText("Form12Label4", "データ変換中２"));
        });
    } catch (const std::exception&) {
        return false;
    }
    if (!lists.empty())
        first = std::move(lists.front());
    return true;
}

bool same_shape(const cutils::TAperture& a, const cutils::TAperture& b) {
    return a.kind == b.kind && a.size1 == b.size1 && a.size2 == b.size2 &&
           a.vertices == b.vertices && a.hole1 == b.hole1 && a.hole2 == b.hole2 &&
           a.macro_name == b.macro_name && a.parameters == b.parameters;
}

// The figures name the file's apertures by their place in the file's table, and the board has
// a table of its own: each figure is given the board's first aperture of the same shape, and a
// shape the board lacks is added to its table (under a D code it does not use yet), so that
// every figure keeps the shape the file gave it. False when no board has the handle.
bool take_file_apertures(GerberLayerWindow& window, int board_handle,
                         const std::vector<cutils::TAperture>& file_apertures,
                         cutils::TGeometricDatasComposite& figures) {
    mware::mware_basis& db = window.Database();
    const mware::Prop_Board* board = mware::FindPropBoard(db.Props(), board_handle);
    if (board == nullptr)
        return false;
    std::vector<cutils::TAperture> table = board->apertures;
    const std::size_t before = table.size();
    std::vector<int> place(file_apertures.size(), -1);
    for (std::size_t k = 0; k < file_apertures.size(); ++k) {
        const auto found = std::find_if(table.begin(), table.end(), [&](const auto& a) {
            return same_shape(a, file_apertures[k]);
        });
        if (found == table.end()) {
            int number = 10;
            for (const cutils::TAperture& a : table)
                number = std::max(number, a.number + 1);
            table.push_back(file_apertures[k]);
            table.back().number = number;
            place[k] = static_cast<int>(table.size()) - 1;
        } else {
            place[k] = static_cast<int>(found - table.begin());
        }
    }
    for (cutils::TComposite2Triple& item : figures.figures)
        if (item.first >= 0 && static_cast<std::size_t>(item.first) < place.size())
            item.first = place[static_cast<std::size_t>(item.first)];
    if (table.size() != before) {
        db.EditProps([&](mware::TProp_Cad& props) {
            mware::Prop_Board* edited = mware::FindPropBoard(props, board_handle);
            edited->apertures = std::move(table);
            edited->apertures_changed = true;
        });
        window.ApertureTableChanged();
    }
    return true;
}

} // namespace

int LoadGerberIntoLayer(GerberLayerWindow& window, const std::string& path, int pen_index,
                        double& offset_x, double& offset_y, int board_handle, int& layer_handle,
                        bool chain_mode) {
    CommandUser& user = window.User();
    FileCommandScope scope(user);
    // A conversion that loads its files through here shows its own progress.
    const bool quiet = window.ConversionRunning();
    if (!quiet)
        scope.ShowProgress(user.CaptionText("Form12Label1", "読み込み中"));

    cutils::TGerber274x data;
    cutils::TGerber274Param format;
    std::vector<cutils::TAperture> apertures;
    cutils::TGeometricDatasComposite first;
    std::vector<std::pair<int, int>> pairs;
    const auto decided_unit = [&] {
        // No dialog decides the unit of a file that states none: the format block's stands.
        cutils::macro_table macros = data.Macros();
        const bool ok = cutils::TakeDecidedUnit(format, format.inch, apertures, macros);
        data.SetMacros(macros);
        return ok;
    };
    if (!ReadGerberFile(user, path, data, format, apertures) || !decided_unit() ||
        !convert_first_layer(user, scope, data, format, apertures, offset_x, offset_y, first,
                             pairs)) {
        data.Reset();
        scope.End();
        user.ShowTableMessage(1003);
        return kGerberLayerFailed;
    }
    data.Reset();
    if (first.figures.empty())
        return kGerberLayerEmpty;

    mware::mware_basis& db = window.Database();
    const bool added = chain_mode
                           ? db.LoadPathsIntoLayer(first, pairs, board_handle, layer_handle,
                                                   pen_index, mware::both_polarities, 0, false,
                                                   ProgressDialogCallbackPtr, true)
                           : take_file_apertures(window, board_handle, apertures, first) &&
                                 db.LoadFiguresIntoLayer(first, pairs, board_handle, layer_handle,
                                                         ProgressDialogCallbackPtr);
    scope.End();
    db.ResumeDrawing();
    if (!added) {
        if (!quiet)
            user.ShowTableMessage(1003);
        return kGerberLayerFailed;
    }
    if (!quiet)
        user.ShowTableMessage(1004);
    window.LayerLoaded();
    return kGerberLayerAdded;
}
