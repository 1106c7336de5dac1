// The host API's layers, handles and document properties: queries of the main window's
// property snapshot, figures of a layer from the database, and layer changes applied to it.

#include "app/host_api/host_call.h"

#include "app/layer_tree_panel.h"
#include "mware/mware_basis.h"
#include "mware/prop_cad_queries.h"

namespace {

// Answers the host's questions about boards and layers and carries out its layer changes. The
// callbacks receive the main window through host::Run, which yields nothing, or host::Call, which
// is also given a plain answer to fall back on. Lookups read the property snapshot through Props
// and hand back handles; those handles then select the layer in the figure queries and the
// changes, which go to the database. The variants without handles take the current pair from the
// layer tree. Results mostly travel through reference parameters, so the return value has to be
// checked before they are used.
const mware::TProp_Cad& Props(HostWindow& window) {
    return window.Database().Props();
}

} // namespace

// The layer handle comes back twice, as the result and in layer, while the board is told only
// through its reference. If the callback does not run, both references keep the caller's values
// and the result is 0.
int GetCurrentLayerHandle(int& board, int& layer) {
    return host::Call(0, [&](HostWindow& window) {
        board = window.Tree().currentBoardHandle;
        layer = window.Tree().currentLayerHandle;
        return layer;
    });
}

// Assigns the whole snapshot to out, so the caller works on its own copy; edits to it reach the
// document only when it is handed back through SetDBProps.
void GetDBProps(mware::TProp_Cad& out) {
    host::Run([&](HostWindow& window) { out = Props(window); });
}

// Takes a complete set, not a difference. To alter one field, start from the copy GetDBProps gives
// and pass all of it back.
void SetDBProps(const mware::TProp_Cad& props) {
    host::Run([&](HostWindow& window) { window.Database().ReplaceProps(props); });
}

// Entry 0 is counted although GetPropsInfos refuses that index: a result of 4 leaves 1, 2 and 3 to
// ask for.
int GetPropsSize() {
    return host::Call(
        0, [](HostWindow& window) { return static_cast<int>(Props(window).boards.size()); });
}

bool GetPropsInfos(int n, int& board, int& layer_count) {
    return host::Call(false, [&](HostWindow& window) {
        const auto& boards = Props(window).boards;
        // The sign is tested before the cast, since a negative n would turn into a huge unsigned
        // number. With 4 boards, n = 3 is answered and n = 4 is refused.
        if (n <= 0 || static_cast<std::size_t>(n) >= boards.size())
            return false;
        board = boards[n].handle;
        layer_count = static_cast<int>(boards[n].layer_props.size());
        return true;
    });
}

// When no board has the type, board and layer_count keep what the caller had in them.
bool GetPropsInfosByCadBoardType(int board_type, int& board, int& layer_count) {
    return host::Call(false, [&](HostWindow& window) {
        const mware::Prop_Board* found = mware::LastPropBoardOfType(Props(window), board_type);
        if (found == nullptr)
            return false;
        board = found->handle;
        layer_count = static_cast<int>(found->layer_props.size());
        return true;
    });
}

// Here board is an input, the handle to look up, and only layer is written. n counts from 0,
// unlike in GetPropsInfos: a board with 3 layers answers 0, 1 and 2.
bool GetLayersInfos(int& board, int n, int& layer) {
    return host::Call(false, [&](HostWindow& window) {
        const mware::Prop_Board* found = mware::FindPropBoard(Props(window), board);
        // The null test has to stay first, because the range test reads through found.
        if (found == nullptr || n < 0 || static_cast<std::size_t>(n) >= found->layer_props.size())
            return false;
        layer = found->layer_props[n].handle;
        return true;
    });
}

bool GetHandleInfo(int board_type, int layer_type, int& board, int& layer) {
    return host::Call(false, [&](HostWindow& window) {
        return mware::FindLayerByTypes(Props(window), board_type, layer_type, board, layer);
    });
}

bool GetHandleInfoWithLayerName(int& board, int layer_type, const AnsiString& name, int& layer) {
    return host::Call(false, [&](HostWindow& window) {
        return mware::FindLayerByName(Props(window), board, layer_type, name, layer);
    });
}

bool GetHandleInfoByLayerType(int layer_type, int& board, int& layer) {
    return host::Call(false, [&](HostWindow& window) {
        return mware::FindLayerByType(Props(window), layer_type, board, layer);
    });
}

bool GetLayerNameByHandle(int board, int layer, AnsiString& board_name, AnsiString& layer_name) {
    return host::Call(false, [&](HostWindow& window) {
        return mware::FindLayerNames(Props(window), board, layer, board_name, layer_name);
    });
}

int GetLayerInfosSize() {
    return host::Call(0,
                      [](HostWindow& window) { return mware::CountListedLayers(Props(window)); });
}

// The fallback is 1 here, where the neighbouring queries use 0 or false, so a result of 1 alone
// does not prove that the lists were filled.
int GetLayerInfos(std::vector<std::pair<AnsiString, AnsiString>>& names,
                  std::vector<std::pair<int, int>>& handles,
                  std::vector<std::pair<int, int>>& types) {
    return host::Call(1, [&](HostWindow& window) {
        return mware::ListLayers(Props(window), names, handles, types);
    });
}

// Figures of a layer -----------------------------------------------------------------------------

int has_data(int& board, int& layer, int filter) {
    return host::Call(0, [&](HostWindow& window) {
        // Passes on the count itself, not a yes or no, so callers should test it against zero and
        // not compare it with 1.
        return window.Database().CountLayerPaths(board, layer, filter);
    });
}

// The result says only whether the query succeeded, as 1 or 0; the number of objects is in count.
int GetLayerObjectNum(int& board, int& layer, int& count) {
    return host::Call(0, [&](HostWindow& window) {
        return window.Database().GetLayerObjectNum(board, layer, count) ? 1 : 0;
    });
}

bool MinMaxbyHandle(double& min_x, double& min_y, double& max_x, double& max_y, int& board,
                    int& layer) {
    // Zeroed before the window is asked for, so a call that never reaches the database leaves an
    // empty box at the origin and not the caller's old values.
    min_x = min_y = max_x = max_y = 0;
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().GetLayerExtents(min_x, min_y, max_x, max_y, board, layer, false);
    });
}

bool GetLayerPatterns(int& board, int& layer, std::vector<TGeomStructure1>& out, int& count) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().GetLayerPatterns(board, layer, out, count);
    });
}

bool GetLayerPatternsEx(int& board, int& layer, int filter, std::vector<TGeomStructure1>& out,
                        int& count) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().GetLayerPatternsEx(board, layer, filter, out, count);
    });
}

bool GetLayerObjects(int& board, int& layer, TPathPairs& out, int& count) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().GetLayerObjects(board, layer, out, count);
    });
}

bool GetLayerObjectsEx(int& board, int& layer, int filter, TPathPairs& out, int& count) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().GetLayerObjectsEx(board, layer, filter, out, count);
    });
}

bool GetLayerPolygonSegmentsEx(int& board, int& layer, TPathPairs& out, int& count) {
    return host::Call(false, [&](HostWindow& window) {
        return window.Database().GetLayerPolygonSegments(board, layer, out, count);
    });
}

// A second name for the same query; a change to GetLayerPolygonSegmentsEx reaches the callers of
// this one too.
bool GetLayerPolygonSegmentsExA(int& board, int& layer, TPathPairs& out, int& count) {
    return GetLayerPolygonSegmentsEx(board, layer, out, count);
}

bool GetLayerPolygonSegments(TPathPairs& out, int& count) {
    return host::Call(false, [&](HostWindow& window) {
        // The tree's own handle fields are bound to the arguments here, so a database method that
        // wrote to a reference parameter would move the current layer.
        return window.Database().GetLayerPolygonSegments(
            window.Tree().currentBoardHandle, window.Tree().currentLayerHandle, out, count);
    });
}

int GetLayerPolygonOutlineSegmentsEx(int& board, int& layer, TPathPairs& out, int& count) {
    count = 0;
    return host::Call(0, [&](HostWindow& window) {
        // Callers may pass a list that already holds paths, so success means growth: from 5
        // entries to 8 gives 1, from 5 to 5 gives 0. The size must be taken before the database
        // call.
        const std::size_t before = out.size();
        return window.Database().GetLayerOutlinePaths(board, layer, out) && out.size() > before ? 1
                                                                                                : 0;
    });
}

int GetLayerPolygonOutlineSegments(TPathPairs& out, int& count) {
    return host::Call(0, [&](HostWindow& window) {
        // Runs a second host::Call inside this one, with the tree's current pair as the handles.
        return GetLayerPolygonOutlineSegmentsEx(window.Tree().currentBoardHandle,
                                                window.Tree().currentLayerHandle, out, count);
    });
}

// Changing layers --------------------------------------------------------------------------------

bool AddNewLayer(int& board, const AnsiString& name, int colour, int layer_type, int& layer) {
    host::Run([&](HostWindow& window) {
        window.Database().AddNewLayer(board, name, colour, layer_type, layer);
    });
    return true;
}

bool DeleteLayer(int& board, int& layer) {
    // False stands both for a call that never reached the database and for a deletion the database
    // did not carry out.
    return host::Call(
        false, [&](HostWindow& window) { return window.Database().DeleteLayer(board, layer); });
}

void RebuildLayerTree() {
    // The window's step bears the same name as this export. Without the window prefix the function
    // would call itself endlessly.
    host::Run([](HostWindow& window) { window.RebuildLayerTree(); });
}

void TreeViewRedraw() {
    host::Run([](HostWindow& window) { window.TreeViewRedraw(); });
}

void ChangeLayerVisibility(int& board, int& layer, bool visible) {
    host::Run(
        [&](HostWindow& window) { window.Database().SetLayerVisible(board, layer, visible); });
}

void ChangeCurrentLayerVisibility(bool visible) {
    host::Run([&](HostWindow& window) {
        ChangeLayerVisibility(window.Tree().currentBoardHandle, window.Tree().currentLayerHandle,
                              visible);
    });
}

// With show true the current layer is shown and the rest hidden; with false it is the reverse, so
// the current layer is the only one hidden.
void IsolateCurrentLayerVisibility(bool show) {
    host::Run([&](HostWindow& window) {
        // One change: the current layer one way, every other layer the other.
        window.Database().EditProps([&](mware::TProp_Cad& props) {
            for (mware::Prop_Board& board : props.boards)
                for (mware::Prop_Layer& layer : board.layer_props) {
                    // Both handles must match, so a layer on another board that happens to carry
                    // the same layer handle is not taken for the current one.
                    const bool current = board.handle == window.Tree().currentBoardHandle &&
                                         layer.handle == window.Tree().currentLayerHandle;
                    // If no layer matches the tree's pair, all of them get !show: show = true then
                    // hides the whole document.
                    layer.visible = current ? show : !show;
                }
        });
    });
}

void ChangeAllLayerVisibility(bool visible) {
    host::Run([&](HostWindow& window) { window.Database().SetAllLayersVisible(visible); });
}

void ChangeVisibilityPriolity(int& board, int& layer) {
    host::Run([&](HostWindow& window) { window.Database().GiveLayerPriority(board, layer); });
}
