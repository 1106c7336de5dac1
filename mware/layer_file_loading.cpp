#include "mware/layer_file_loading.h"

#include "Utils/gerber274x.h"
#include "Utils/gerber_artwork_tables.h"
#include "Utils/inch_factor.h"
#include "Utils/message_format.h"
#include "Utils/nc_drill.h"
#include "Utils/public_messages.h"
#include "mware/drill_load_format.h"
#include "mware/flash_layers.h"
#include "mware/gerber_layer_reading.h"
#include "mware/loaded_board.h"
#include "mware/mware_basis.h"
#include "platform/user_services.h"

#include <exception>

namespace mware {

namespace {

constexpr int message_no_figure = 1097;
constexpr const char* kNoFigureFallback = "%s draws no figure.";

void show_error(const std::string& text) {
    platform::user_services().message_box(text, "Error", platform::MB_OK | platform::MB_ICONERROR);
}

// A board's handle as the loads give it back: 0 for none.
int handle_or_zero(int board) {
    return board < 0 ? 0 : board;
}

} // namespace

std::string NoFigureMessage(const std::string& path) {
    std::string text;
    if (const TPublicMessages* table = public_messages())
        text = table->GetMessage(message_no_figure);
    if (text.empty() || text.find("%s") == std::string::npos)
        text = kNoFigureFallback;
    return FormatMessageText(text, {path});
}

int LoadGerberFileBoard(mware_basis& db, TProp_Cad& props, const std::string& path,
                        const TArtworkLoadDefaults& defaults, TCadBoardType kind,
                        const load_progress_callback& progress) {
    cutils::TGerber274x data;
    cutils::TGerber274Param format = defaults.format;
    format.fs_given = false;
    format.digits_given = false;
    data.SetParam(format);
    std::vector<cutils::TAperture> apertures;
    if (!data.LoadFromFile(path) || !cutils::TakeArtworkTables(data, format, apertures))
        return 0;
    const cutils::TGerber274Param read_format = format;
    bool carries_format = false;
    CompleteNumberFormat(format, data, defaults.format, carries_format);
    if (!format.ad_given && !apertures.empty())
        apertures = MergeApertureTables(defaults.apertures, apertures);

    // The unit is decided now: a file that states none has its tables in that unit.
    cutils::macro_table macros = data.Macros();
    if (!cutils::TakeDecidedUnit(read_format, format.inch, apertures, macros))
        return 0;
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<cutils::TRegionPair> pairs;
    try {
        cutils::BuildArtworkFigures(data, format, apertures, lists, pairs);
    } catch (const std::exception& error) {
        // Digits that do not fit the data: the reader's text names the line.
        show_error(error.what() + std::string("\nFile : ") + path);
        return 0;
    }
    data.Reset();
    if (!HoldsFigures(lists)) {
        show_error(NoFigureMessage(path));
        return 0;
    }
    return handle_or_zero(
        AddLoadedBoard(db, props, apertures, format, macros, path, kind, lists, pairs, progress));
}

int LoadDrillFileBoard(mware_basis& db, TProp_Cad& props, const std::string& path,
                       const load_progress_callback& progress) {
    cutils::TNCDrill data;
    std::string ignored;
    if (!data.LoadFromFile(path, ignored))
        return 0;
    if (data.HitCount() == 0) {
        show_error(NoFigureMessage(path));
        return 0;
    }
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<cutils::TAperture> tools;
    try {
        // The tools the file defines and uses, before the format is settled.
        data.MakeDrillLayer(1.0, lists, false, true, tools);
        cutils::TDrillParam format;
        data.GetParam(format);
        const cutils::TDrillParam stated = format;
        if (!format.ad_given)
            tools.clear();
        const TDrillLoadStart start = StartDrillFormat(props, false, format, tools);
        ProposeDrillLoadFormat(db, data, stated, start, format, tools);

        lists.clear();
        data.SetParam(format);
        data.SetTools(tools);
        data.ConvertCoordinates();
        data.MakeDrillLayer(format.inch ? cutils::kMillimetresPerInch : 1.0, lists, false,
                            start.no_drill_board, tools);
        return handle_or_zero(AddLoadedBoard(db, props, tools, format, {}, path, tbDrillArtwork,
                                             lists, {}, progress));
    } catch (const std::exception& error) {
        // A coordinate that is no number in the format: the reader's text names the line.
        show_error(error.what() + std::string("\nFile : ") + path);
        return 0;
    }
}

} // namespace mware
