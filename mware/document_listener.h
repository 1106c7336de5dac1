#pragma once

// What follows the document: the layer tree, the view and the plug-in side are told through
// this interface when the database's property snapshot (boards, layers, counts, undo and redo
// positions) has changed, instead of being refreshed by hand after every command.

#include "mware/prop_cad.h"

namespace mware {

class DocumentListener {
public:
    // The snapshot after the change; it stays the database's and is valid until the next
    // change. A listener may change the document from here: the notice of that change follows
    // once this round of notices has ended.
    virtual void PropsChanged(const TProp_Cad& props) = 0;

protected:
    ~DocumentListener() = default;
};

} // namespace mware
