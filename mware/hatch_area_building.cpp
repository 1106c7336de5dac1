#include "mware/hatch_area_building.h"

#include "mware/alternate_loops.h"

namespace mware {

hatch_area_build BuildHatchAreas(double tolerance, db_cad2& model) {
    hatch_area_build out;
    std::vector<board_correction> runs;
    if (!alternate_loops_all(tolerance, model, runs))
        return out;
    for (const board_correction& run : runs) {
        for (const layer_result& layer : run.results)
            for (const tagged_figure& loop : layer.second)
                out.areas.push_back(loop.first);
        for (const TDiagLayer& diag : run.diagnosis)
            out.diagnosis.push_back(diag.figure);
    }
    return out;
}

std::vector<Usrgeoms2::TPointMark<double>>
PointMarksOf(const std::vector<db_cad2::figure_type>& figures) {
    std::vector<Usrgeoms2::TPointMark<double>> marks;
    std::vector<db_cad2::figure_type> leaves;
    for (const db_cad2::figure_type& figure : figures) {
        leaves.clear();
        figure.decompose(leaves);
        for (const db_cad2::figure_type& leaf : leaves) {
            const auto* aux = boost::get<db_cad2::figure_type::aux_type>(&leaf.variant);
            if (aux == nullptr)
                continue;
            if (const auto* mark = aux->payload_as<Usrgeoms2::TPointMark<double>>())
                marks.push_back(*mark);
        }
    }
    return marks;
}

} // namespace mware
