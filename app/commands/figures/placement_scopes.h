#pragma once

// What a placement that changes the current layer or the tool bar's boxes gives back on every
// way out: a box's enabled state, the current layer with the layer box.

#include "app/commands/figures/figure_services.h"
#include "platform/vcl/combo_box.h"

// The box is disabled while the object lives, then gets its enabled state back.
class DisabledBoxScope {
public:
    explicit DisabledBoxScope(TCustomComboBox& box) : box_(box), enabled_(box.Enabled()) {
        box_.SetEnabled(false);
    }
    ~DisabledBoxScope() { box_.SetEnabled(enabled_); }
    DisabledBoxScope(const DisabledBoxScope&) = delete;
    DisabledBoxScope& operator=(const DisabledBoxScope&) = delete;

private:
    TCustomComboBox& box_;
    bool enabled_;
};

// The current layer (its board and layer with their types) given back at the end; the layer
// box is disabled meanwhile, so that only the command changes it.
class CurrentLayerKeeper {
public:
    explicit CurrentLayerKeeper(FigureServices& services)
        : services_(services), target_(services.CurrentTarget()), layer_box_(services.LayerBox()) {}
    ~CurrentLayerKeeper() { services_.SetCurrentTarget(target_); }
    CurrentLayerKeeper(const CurrentLayerKeeper&) = delete;
    CurrentLayerKeeper& operator=(const CurrentLayerKeeper&) = delete;

private:
    FigureServices& services_;
    FigureTarget target_;
    DisabledBoxScope layer_box_;
};
