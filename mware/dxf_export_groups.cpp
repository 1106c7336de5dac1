#include "mware/dxf_export_groups.h"

#include "Utils/dxf_export.h"
#include "Utils/dxf_layer_info.h"
#include "mware/cam_layer_names.h"
#include "usrcl/geometric2/chain_conversion.h" // polygons as chains
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/math/pi.h"

namespace mware {

namespace {

using Figure = db_cad2::figure_type;
using Chains = std::vector<Figure::polyarc_type>;

bool is_top_copper(const std::string& name) {
    return name == "ﾊﾟﾀｰﾝ(表)" || name == "Top";
}

bool is_bottom_copper(const std::string& name) {
    return name == "ﾊﾟﾀｰﾝ(裏)" || name == "Bottom";
}

// An arc edge from exactly 0 to exactly a full turn, either way, is a whole circle.
bool is_whole_turn(const usrcl::geometric::arc2<double>& arc) {
    constexpr double kFullTurn = usrcl::math::kTwoPi;
    return (arc.angle0() == 0.0 && arc.angle1() == kFullTurn) ||
           (arc.angle0() == kFullTurn && arc.angle1() == 0.0);
}

void append(cutils::TGeometricDatasComposite& group, bool closed,
            const cutils::TComposite2Prim& figure) {
    group.figures.emplace_back(0, closed, figure);
}

// A figure without edges: flashes, texts and (in this model) circles.
void append_edgeless(const Figure& figure, cutils::TGeometricDatasComposite& group) {
    using namespace usrcl::geometric;
    if (const auto* flash = boost::get<dflush2>(&figure.variant)) {
        append(group, true, cutils::TComposite2Prim(dcircle2(flash->point, 0.0, false, false)));
    } else if (const auto* text = boost::get<text2<double>>(&figure.variant)) {
        append(group, true, cutils::TComposite2Prim(*text));
    } else if (const auto* circle = boost::get<dcircle2>(&figure.variant)) {
        append(group, true, cutils::TComposite2Prim(*circle));
    }
}

} // namespace

std::string DXFLayerName(const std::string& layer_name, TCadLayerType layer_type) {
    std::string name = layer_name;
    for (const TCamLayerName& entry : DefaultCamLayerNames) {
        if (entry.type == layer_type) {
            name = entry.name;
            continue;
        }
        if (is_top_copper(layer_name))
            name = "Pattern_Top";
        else if (is_bottom_copper(layer_name))
            name = "Pattern_Bottom";
        const std::string::size_type dot = name.find('.');
        if (dot != std::string::npos)
            name[dot] = '_';
    }
    return name;
}

void AppendDXFFigures(const mware_basis::pattern_type& pattern,
                      cutils::TGeometricDatasComposite& group) {
    const auto& edges = pattern.edges();
    if (edges.empty()) {
        append_edgeless(pattern.figure(), group);
        return;
    }
    if (edges.size() == 1) {
        const auto* arc = boost::get<usrcl::geometric::arc2<double>>(&edges.front());
        if (arc && is_whole_turn(*arc)) {
            append(group, true,
                   cutils::TComposite2Prim(
                       usrcl::geometric::dcircle2(arc->center, arc->radius, false, false)));
            return;
        }
    }
    Chains chains;
    usrcl::geometric::transform_to_polyarc2s(pattern.figure(), chains);
    const bool closed = pattern.prop().IsClosed();
    // A single edge is one chain; the figure's further chains (if any) are not its outline.
    const std::size_t count =
        edges.size() == 1 ? std::min<std::size_t>(1, chains.size()) : chains.size();
    for (std::size_t i = 0; i < count; ++i)
        append(group, closed, cutils::TComposite2Prim(std::move(chains[i])));
}

void BuildDXFExport(const mware_basis& database, const TProp_Cad& props,
                    const std::vector<std::string>& font_names, cutils::Tdxf_basis& document) {
    std::vector<cutils::TDXFLayerInfo> layers;
    for (const Prop_Board& board : props.boards) {
        for (const Prop_Layer& layer : board.layer_props) {
            if (!layer.visible || layer.layer_type == tcUser)
                continue;
            std::vector<cutils::TGeometricDatasComposite> groups(1);
            groups.front().name = DXFLayerName(layer.name, layer.layer_type);
            layers.emplace_back();
            layers.back().name = groups.front().name;
            patterns_type patterns;
            int elements = 0;
            database.CopyLayerPatterns(board.handle, layer.handle, patterns, elements);
            for (const auto& pattern : patterns)
                AppendDXFFigures(pattern, groups.front());
            cutils::MakeDXFEntities(document, groups, font_names);
        }
    }
    cutils::AddDXFLayerInfos(document, layers);
}

} // namespace mware
