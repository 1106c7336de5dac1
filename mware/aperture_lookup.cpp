#include "mware/aperture_lookup.h"

#include "mware/hit_tests.h"
#include "mware/mware_basis.h"

#include "Utils/utils_math.h"

namespace mware {

int find_or_add_circle_aperture(double radius, std::vector<cutils::TAperture>& table, int& index) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].kind == cutils::apCircle &&
            cutils::is_same_value(table[i].size1 / 2, radius, coincidence_tolerance)) {
            index = static_cast<int>(i);
            return aperture_found;
        }
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].size1 == 0) {
            table[i].kind = cutils::apCircle;
            table[i].size1 = 2 * radius;
            index = static_cast<int>(i);
            return aperture_added;
        }
    }
    if (table.empty())
        return aperture_table_full;
    table.back().size1 = 2 * radius;
    index = static_cast<int>(table.size() - 1);
    return aperture_table_full;
}

bool find_aperture_for_radius(double radius, const std::vector<std::pair<double, int>>& widths,
                              double minus, double plus, int& index) {
    for (const auto& [width, aperture] : widths) {
        if (width / 2 - minus / 2 <= radius && radius <= width / 2 + plus / 2) {
            index = aperture;
            return true;
        }
    }
    return false;
}

void mware_basis::CopyBoardApertures(int board_handle,
                                     std::vector<cutils::TAperture>& table) const {
    for (const db_cad2::board_type& board : main_model.boards()) {
        if (board.prop().handle == board_handle)
            table = board.prop().apertures;
    }
}

} // namespace mware
