// The host API's apertures, tool tables and conditions: aperture tables of the property
// snapshot, the condition tables that follow them, and the aperture editor as a chooser.

#include "app/commands/debug_commands.h"
#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"

#include "app/commands/command_registry.h"
#include "app/layer_tree_panel.h"
#include "mware/mware_basis.h"
#include "mware/prop_cad_queries.h"

namespace {

// Looks the tree's current board up in the property snapshot. Null means the snapshot has no such
// board, and callers must test for it; the pointer refers into the snapshot and is not kept beyond
// the call.
const mware::Prop_Board* CurrentBoard(HostWindow& window) {
    return mware::FindPropBoard(window.Database().Props(), window.Tree().currentBoardHandle);
}

} // namespace

// 0 stands for an empty table, for no current board and for no main window alike;
// GetCurrentApTable tells an empty table from a missing board.
int GetCurrentApTableSize() {
    return host::Call(0, [](HostWindow& window) {
        const mware::Prop_Board* board = CurrentBoard(window);
        return board != nullptr ? static_cast<int>(board->apertures.size()) : 0;
    });
}

bool GetCurrentApTable(std::vector<cutils::TAperture>& out) {
    return host::Call(false, [&](HostWindow& window) {
        // Goes through the lookup by handle, so both functions share one rule for a missing board.
        return GetApTableByHandle(window.Tree().currentBoardHandle, out);
    });
}

int GetApTableSizeByHandle(int& board) {
    return host::Call(0, [&](HostWindow& window) {
        const mware::Prop_Board* found = mware::FindPropBoard(window.Database().Props(), board);
        return found != nullptr ? static_cast<int>(found->apertures.size()) : 0;
    });
}

// False leaves out exactly as the caller passed it; only a board that was found replaces its
// contents.
bool GetApTableByHandle(int& board, std::vector<cutils::TAperture>& out) {
    return host::Call(false, [&](HostWindow& window) {
        const mware::Prop_Board* found = mware::FindPropBoard(window.Database().Props(), board);
        if (found == nullptr)
            return false;
        // A full copy, so the caller's table stays valid when the snapshot changes later.
        out = found->apertures;
        return true;
    });
}

void GetCurrentDrawInfo(std::vector<cutils::TAperture>& table, int& board, int& layer,
                        int& aperture) {
    host::Run([&](HostWindow& window) {
        // The result is not looked at: with no current board the table keeps its old contents,
        // while the two handles and the pen index are still written.
        GetCurrentApTable(table);
        board = window.Tree().currentBoardHandle;
        layer = window.Tree().currentLayerHandle;
        aperture = window.FigurePenIndex();
    });
}

void SetApTableByHandle(int& board, const std::vector<cutils::TAperture>& table) {
    host::Run([&](HostWindow& window) { host::ReplaceApertureTable(window, board, table); });
}

void SetRandTable(const std::vector<mware::TRandCombi>& table) {
    host::Run([&](HostWindow& window) {
        window.Conditions().SetRandCombis(table);
        // Marked after the new table is in place, so that whatever reacts to the mark finds the
        // new values.
        window.MarkConditionsChanged();
    });
}

// A number for which ConditionTable has no table leaves out as it was, unlike
// GetTooTableByBoardType, which empties it first.
void GetConditionTable(int table, std::vector<double>& out) {
    host::Run([&](HostWindow& window) {
        if (const std::vector<double>* values = host::ConditionTable(window, table))
            out = *values;
    });
}

bool GetTooTableByBoardType(int, std::vector<double>& out) {
    // Cleared before the call, so false always comes with an empty vector, even without a main
    // window.
    out.clear();
    return host::Call(false, [&](HostWindow& window) {
        const std::vector<double>* values = host::FirstToolTable(window);
        if (values == nullptr)
            return false;
        out = *values;
        return true;
    });
}

// Lets the user choose from the given board's apertures; -1 is the answer without a main window,
// as 0 could be a real index.
int GetLayerApIndex(int& board, const AnsiString& caption) {
    return host::Call(-1, [&](HostWindow& window) {
        return window.Commands().Family<DebugCommands>().ChooseBoardAperture(board, caption);
    });
}

int GetCurrentLayerApIndex(const AnsiString& caption) {
    return host::Call(-1, [&](HostWindow& window) {
        return window.Commands().Family<DebugCommands>().ChooseBoardAperture(
            window.Tree().currentBoardHandle, caption);
    });
}
