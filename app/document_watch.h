#pragma once

// The main window's view as a follower of the document. Told by the database after every change
// of its property snapshot, it marks the view for a full redraw when what the view draws of the
// layers (visibility, colours, priority, style) changed. (The layer tree follows the notices
// itself.) Owned by the window; it stops listening when it goes.

#include "mware/document_listener.h"
#include "mware/document_notices.h"
#include "platform/vcl/component.h"

#include <utility>
#include <vector>

class CadViewPanel;

class DocumentWatch : public TComponent, public mware::DocumentListener {
public:
    // Owned by `owner` (the window); follows the database the view shows.
    DocumentWatch(TComponent& owner, CadViewPanel& view);

    void PropsChanged(const mware::TProp_Cad& props) override;

    // What the view draws of one layer: a change of any of it needs a redraw.
    struct DrawnLayer {
        int board = 0, layer = 0;
        bool visible = false, on_top = false;
        int line_color = 0, fill_color = 0, clear_color = 0, draw_style = 0;
        bool operator==(const DrawnLayer& other) const;
    };

private:
    CadViewPanel& view_;
    std::vector<DrawnLayer> drawn_;
    mware::DocumentNotices::Subscription subscription_;
};
