#include "mware/pattern_lists.h"

namespace mware {

bool append_pattern_list_to_layer(int board_handle, int layer_handle, db_cad2& model,
                                  const std::list<db_cad2::pattern_type>& patterns) {
    if (patterns.empty())
        return false;
    bool matched = false;
    for (db_cad2::board_type& board : model.boards()) {
        if (board.prop().handle != board_handle)
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            if (layer.prop().handle != layer_handle)
                continue;
            patterns_type& container = layer.patterns();
            container.reserve(container.size() + patterns.size());
            for (const db_cad2::pattern_type& pattern : patterns) {
                container.push_back(pattern);
                layer.prop().AssignPatternId(container.back().prop());
            }
            Prop_Layer& prop = layer.prop();
            prop.pattern_count = static_cast<std::int32_t>(container.size());
            prop.live_pattern_count = prop.pattern_count;
            matched = true;
        }
    }
    return matched;
}

} // namespace mware
