#pragma once

// The models of the CAD database that the document file reads and writes: the design (main)
// model, the process model, the contour preview and a spare one, with the selector that names
// the current model. The CAD database derives from this and supplies the compaction.

#include "mware/db_cad2.h"
#include "mware/height_map.h"

#include <optional>

namespace mware {

class document_models {
public:
    virtual ~document_models() = default;

    db_cad2 main_model;
    db_cad2 process_model;
    db_cad2 preview_model;
    db_cad2 spare_model;
    // 1 the process model, 2 the contour preview, any other value the main model.
    int current_model = 0;
    // The surface of the blank the board is cut from, when it was probed or loaded; saved and
    // loaded with the main model (document_height_map.h).
    std::optional<height_map> board_height_map;

    db_cad2& CurrentModel() {
        switch (current_model) {
        case 1:
            return process_model;
        case 2:
            return preview_model;
        default:
            return main_model;
        }
    }

    // Rebuilds the process model as the compacted copy of the main model (no deleted or undone
    // boards, layers and patterns; patterns numbered afresh; pens rebuilt from the aperture
    // tables) and empties the spare model. True when the copy holds at least one pattern.
    virtual bool BuildCompactModel() = 0;
};

} // namespace mware
