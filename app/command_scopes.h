#pragma once

// What the commands hold while they change the document (the undo step itself is a
// mware::UndoTransaction): layers marked with temporary kinds for one service call, which get
// their saved kinds back on every way out, a flag of the main window that is set while a command
// runs, and the text dialog of the dialog library, both undone on every way out.

#include "mware/mware_basis.h"
#include "platform/dialogs/dialogs.h"

#include <initializer_list>
#include <vector>

class MarkedLayersScope {
public:
    MarkedLayersScope(mware::mware_basis& db, mware::TProp_Cad& props,
                      std::initializer_list<mware::TCadLayerType> marks)
        : db_(db), props_(props), marks_(marks) {}
    ~MarkedLayersScope() {
        for (mware::Prop_Board& board : props_.boards)
            for (mware::Prop_Layer& layer : board.layer_props)
                for (const mware::TCadLayerType mark : marks_)
                    if (layer.layer_type == mark)
                        layer.layer_type = layer.layer_type2;
        db_.ApplyProps(props_);
    }
    MarkedLayersScope(const MarkedLayersScope&) = delete;
    MarkedLayersScope& operator=(const MarkedLayersScope&) = delete;

private:
    mware::mware_basis& db_;
    mware::TProp_Cad& props_;
    std::vector<mware::TCadLayerType> marks_;
};

class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

class TextDialogScope {
public:
    explicit TextDialogScope(QWidget* owner) { dialogs::CreateAddTextDialog(owner); }
    ~TextDialogScope() { dialogs::DeleteAddTextDialog(); }
    TextDialogScope(const TextDialogScope&) = delete;
    TextDialogScope& operator=(const TextDialogScope&) = delete;
};
