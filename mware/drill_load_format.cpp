#include "mware/drill_load_format.h"

#include "Utils/gerber_artwork_tables.h"
#include "Utils/inch_factor.h"
#include "mware/cad_kinds.h"
#include "mware/gerber_layer_reading.h"

namespace mware {

TDrillLoadStart StartDrillFormat(const TProp_Cad& props, bool display_in_inch,
                                 cutils::TDrillParam& format,
                                 std::vector<cutils::TAperture>& tools) {
    TDrillLoadStart start;
    for (const Prop_Board& board : props.boards) {
        if (board.board_type != tbDrill)
            continue;
        const cutils::TGerber274Param& board_format = board.gerber_param;
        if (format.fs_given) {
            format.x_int_digits = board_format.x_int_digits;
            format.x_dec_digits = board_format.x_dec_digits;
            format.y_int_digits = board_format.y_int_digits;
            format.y_dec_digits = board_format.y_dec_digits;
            if (format.zero_omission == 0)
                format.zero_omission = board_format.zero_omission;
        } else {
            CopyNumberFormat(board_format, format);
        }
        if (start.no_drill_board) {
            if (!format.mo_given) {
                format.inch = format.ad_given && display_in_inch;
                format.mo_given = true;
            }
            if (format.inch)
                cutils::ScaleApertureSizes(tools, cutils::kMillimetresPerInch);
        }
        start.no_drill_board = false;
        if (tools.empty()) {
            tools = board.apertures;
            start.tools_from_file = false;
        }
    }
    // Without a drill board the file's own unit decides; board tables are in millimetres.
    if (start.no_drill_board && format.inch)
        cutils::ScaleApertureSizes(tools, cutils::kMillimetresPerInch);
    return start;
}

TDrillFormatProposal ProposeDrillLoadFormat(mware_basis& database, const cutils::TNCDrill& drill,
                                            const cutils::TDrillParam& stated,
                                            const TDrillLoadStart& start,
                                            cutils::TDrillParam& format,
                                            std::vector<cutils::TAperture>& tools) {
    const bool inch_before = format.inch;
    TDrillFormatProposal proposal = ProposeDrillFormat(database, drill, stated, format);
    // The file's tool sizes are in its unit, which the search may just have found.
    if (start.tools_from_file && format.inch != inch_before)
        cutils::ScaleApertureSizes(tools, format.inch ? cutils::kMillimetresPerInch
                                                      : 1.0 / cutils::kMillimetresPerInch);
    return proposal;
}

} // namespace mware
