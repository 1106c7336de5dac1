#include "mware/contora_offsets.h"

#include "Utils/cutting_arcs.h"
#include "Utils/gerber274x.h"
#include "Utils/inch_factor.h"
#include "mware/contora_contoure.h"
#include "mware/contora_run_folder.h"
#include "platform/user_services.h"

#include <fstream>
#include <stdexcept>

namespace mware {

namespace {

// The first set's settings for offsets: one pass, no loop step, the offset switched on.
void prepare_bridge(ContoraContoure& bridge, const ContoraRunFolder& folder,
                    const ContoraOffsetRequest& request) {
    bridge.params[0].gerber_in = folder.GerberIn(1);
    bridge.params[0].gerber_out = folder.GerberOut(1);
    const std::string grid = ContoraFixedText(ContoraOutlineGrid(request.pattern_count));
    for (std::size_t k = 0; k < bridge.params.size(); ++k) {
        contora_cont_params& set = bridge.params[k];
        set.loop = false;
        set.outline_grid = grid;
        if (k < 2) {
            set.offset = true;
            set.smooth_line = "0.001";
            set.smooth_arc = "0.0001";
            set.offset_mode = 0;
        }
    }
}

// Results in millimetres with six integer and five decimal digits.
void set_save_format(contora_cont_params& set) {
    set.format_inch = 0;
    set.format_int_digits_less_one = 5;
    set.format_dec_digits = 5;
}

void sharpen_corners(double radius_limit, cutils::TGeometricDatasComposite& layer) {
    for (cutils::TComposite2Triple& entry : layer.figures) {
        if (entry.third.kind() != cutils::TComposite2Prim::kChain)
            continue;
        usrcl::geometric::dpolyarc2 sharp;
        if (cutils::ReduceCuttingArcs(entry.third.chain(), radius_limit, sharp)) {
            const int number = entry.third.number();
            entry.third = cutils::TComposite2Prim(std::move(sharp));
            entry.third.set_number(number);
        }
    }
}

class ProgressScope {
public:
    ProgressScope(ContoraContoure& bridge, const std::string& caption) : bridge_(bridge) {
        platform::user_services().progress_begin(caption, PLEXAM_PROGRESS_MAX);
        bridge_.progress_window = &platform::user_services();
    }
    ~ProgressScope() {
        bridge_.progress_window = nullptr;
        platform::user_services().progress_end();
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void Label(const std::string& text) { platform::user_services().progress_step(0, text); }
    bool Cancelled() const { return platform::user_services().progress_cancelled(); }

private:
    ContoraContoure& bridge_;
};

} // namespace

double ContoraOutlineGrid(std::size_t pattern_count) {
    if (pattern_count < 10000)
        return 0.001;
    if (pattern_count < 100000)
        return 0.003;
    return 0.005;
}

int ReadContoraResult(const std::string& path, double offset, double shift_x, double shift_y,
                      bool corner_arc, std::vector<cutils::TGeometricDatasComposite>& figures) {
    cutils::TGerber274x gerber;
    if (!gerber.LoadFromFile(path))
        return 2;
    cutils::TGerber274Param param = gerber.Param();
    const double scale = param.inch ? cutils::kMillimetresPerInch : 1.0;
    param.offset_x = -shift_x / scale;
    param.offset_y = -shift_y / scale;
    param.of_given = shift_x != 0.0 || shift_y != 0.0;
    gerber.SetParam(param);

    std::vector<cutils::TGeometricDatasComposite> read;
    try {
        gerber.ConvertGData();
        std::vector<cutils::TRegionPair> pairs;
        gerber.BuildGeometry(scale, read, pairs, false);
    } catch (const std::exception&) {
        return 2;
    }
    if (read.empty() || read.front().figures.empty())
        return 1;
    if (!corner_arc)
        for (cutils::TGeometricDatasComposite& layer : read)
            sharpen_corners(offset + 0.001, layer);
    figures = std::move(read);
    return 0;
}

ContoraOffsetStatus CreateOffsetByContora(const ContoraOffsetRequest& request,
                                          const ContoraInputWriter& write_input,
                                          std::vector<ContoraOffsetResult>& results) {
    double shift_x = 0.0;
    double shift_y = 0.0;
    if (ContoraContoure::CheckExtents(request.min_x, request.min_y, request.max_x, request.max_y,
                                      shift_x, shift_y) == 2 ||
        request.count == 0)
        return ContoraOffsetStatus::NothingToDo;

    ContoraContoure bridge;
    if (!bridge.Ready())
        return ContoraOffsetStatus::EngineMissing;
    ContoraRunFolder folder;
    if (!folder.Valid()) {
        platform::user_services().show_message(folder.Error(), "Error",
                                               platform::MessageStyle::Error);
        return ContoraOffsetStatus::NoTemporaryFolder;
    }
    std::ofstream log(ContoraOutlineLogPath(), std::ios::out | std::ios::trunc);
    std::vector<std::string> log_lines;
    prepare_bridge(bridge, folder, request);

    ProgressScope progress(bridge, "Creating Offset");
    if (!write_input(folder.GerberIn(1), shift_x, shift_y))
        return ContoraOffsetStatus::InputNotWritten;
    bridge.DeleteEngineLayer(1);
    const int loaded = bridge.LoadGerber();
    if (progress.Cancelled())
        return ContoraOffsetStatus::Cancelled;
    if (loaded != 0)
        return ContoraOffsetStatus::LoadFailed;

    const double sign = request.outside ? 1.0 : -1.0;
    double distance = request.first_distance;
    for (unsigned i = 0; i < request.count; ++i) {
        progress.Label("Generating offset : " + std::to_string(i + 1));
        if (i > 0)
            distance += request.step;
        contora_cont_params& set = bridge.params[0];
        set.offset_value = ContoraFixedText(sign * distance);
        set.layer_in = "1";
        set.layer_out = "2";
        bridge.DeleteEngineLayer(2);
        if (bridge.OutlineExec1(log, log_lines) != 0)
            return ContoraOffsetStatus::OutlineFailed;
        if (progress.Cancelled())
            return ContoraOffsetStatus::Cancelled;

        progress.Label("Adding offset to layer : " + std::to_string(i + 1));
        set_save_format(set);
        if (bridge.SaveGerber(2) != 0)
            return ContoraOffsetStatus::SaveFailed;
        if (progress.Cancelled())
            return ContoraOffsetStatus::Cancelled;

        ContoraOffsetResult result;
        result.offset = sign * distance;
        const int read = ReadContoraResult(folder.GerberOut(1), result.offset, shift_x, shift_y,
                                           request.corner_arc, result.figures);
        if (read == 1)
            return ContoraOffsetStatus::Done;
        if (read == 2)
            return ContoraOffsetStatus::ResultUnreadable;
        results.push_back(std::move(result));
    }
    return ContoraOffsetStatus::Done;
}

} // namespace mware
