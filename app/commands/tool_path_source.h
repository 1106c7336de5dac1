#pragma once

// The per-tool machining paths of a layer, as the tool list and the dry-run tracks take them:
// computed by the engine with the machine line's tool tables and process settings as they are
// now, unless a computation of their own was put in (the tests' hook).

#include <functional>
#include <vector>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

namespace mware {
struct TToolPInfo;
} // namespace mware

class ToolPathSource : public Command {
public:
    using computation = std::function<void(int board_handle, int layer_handle, bool bottom_side,
                                           std::vector<mware::TToolPInfo>& records)>;

    explicit ToolPathSource(const CommandContext& context) : context_(context) {}

    // The records of the layer's tools, the bottom side computed from below.
    void Compute(int board_handle, int layer_handle, bool bottom_side,
                 std::vector<mware::TToolPInfo>& records);

    // Replaces the engine's computation while set.
    computation Computation;

private:
    CommandContext context_;
};
