// The host API's layers, handles and document properties: queries of the main window's
// property snapshot, figures of a layer from the database, and layer changes applied to it.

#include "app/host_api/host_call.h"

#include "mware/prop_cad_queries.h"

namespace {

const mware::TProp_Cad& Props(const TForm1& form) {
    return form.CadBasis.Props();
}

} // namespace

int GetCurrentLayerHandle(int& board, int& layer) {
    return host::Call(0, [&](TForm1& form) {
        board = form.TreePanel->currentBoardHandle;
        layer = form.TreePanel->currentLayerHandle;
        return layer;
    });
}

void GetDBProps(mware::TProp_Cad& out) {
    host::Run([&](TForm1& form) { out = Props(form); });
}

void SetDBProps(const mware::TProp_Cad& props) {
    host::Run([&](TForm1& form) { form.CadBasis.ReplaceProps(props); });
}

int GetPropsSize() {
    return host::Call(0, [](TForm1& form) { return static_cast<int>(Props(form).boards.size()); });
}

bool GetPropsInfos(int n, int& board, int& layer_count) {
    return host::Call(false, [&](TForm1& form) {
        const auto& boards = Props(form).boards;
        if (n <= 0 || static_cast<std::size_t>(n) >= boards.size())
            return false;
        board = boards[n].handle;
        layer_count = static_cast<int>(boards[n].layer_props.size());
        return true;
    });
}

bool GetPropsInfosByCadBoardType(int board_type, int& board, int& layer_count) {
    return host::Call(false, [&](TForm1& form) {
        const mware::Prop_Board* found = mware::LastPropBoardOfType(Props(form), board_type);
        if (found == nullptr)
            return false;
        board = found->handle;
        layer_count = static_cast<int>(found->layer_props.size());
        return true;
    });
}

bool GetLayersInfos(int& board, int n, int& layer) {
    return host::Call(false, [&](TForm1& form) {
        const mware::Prop_Board* found = mware::FindPropBoard(Props(form), board);
        if (found == nullptr || n < 0 || static_cast<std::size_t>(n) >= found->layer_props.size())
            return false;
        layer = found->layer_props[n].handle;
        return true;
    });
}

bool GetHandleInfo(int board_type, int layer_type, int& board, int& layer) {
    return host::Call(false, [&](TForm1& form) {
        return mware::FindLayerByTypes(Props(form), board_type, layer_type, board, layer);
    });
}

bool GetHandleInfoWithLayerName(int& board, int layer_type, const AnsiString& name, int& layer) {
    return host::Call(false, [&](TForm1& form) {
        return mware::FindLayerByName(Props(form), board, layer_type, name, layer);
    });
}

bool GetHandleInfoByLayerType(int layer_type, int& board, int& layer) {
    return host::Call(false, [&](TForm1& form) {
        return mware::FindLayerByType(Props(form), layer_type, board, layer);
    });
}

bool GetLayerNameByHandle(int board, int layer, AnsiString& board_name, AnsiString& layer_name) {
    return host::Call(false, [&](TForm1& form) {
        return mware::FindLayerNames(Props(form), board, layer, board_name, layer_name);
    });
}

int GetLayerInfosSize() {
    return host::Call(0, [](TForm1& form) { return mware::CountListedLayers(Props(form)); });
}

int GetLayerInfos(std::vector<std::pair<AnsiString, AnsiString>>& names,
                  std::vector<std::pair<int, int>>& handles,
                  std::vector<std::pair<int, int>>& types) {
    return host::Call(1, [&](TForm1& form) {
        return mware::ListLayers(Props(form), names, handles, types);
    });
}

// Figures of a layer -----------------------------------------------------------------------------

int has_data(int& board, int& layer, int filter) {
    return host::Call(0, [&](TForm1& form) {
        return form.CadBasis.CountLayerPaths(board, layer, filter);
    });
}

int GetLayerObjectNum(int& board, int& layer, int& count) {
    return host::Call(0, [&](TForm1& form) {
        return form.CadBasis.GetLayerObjectNum(board, layer, count) ? 1 : 0;
    });
}

bool MinMaxbyHandle(double& min_x, double& min_y, double& max_x, double& max_y, int& board,
                    int& layer) {
    min_x = min_y = max_x = max_y = 0;
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.GetLayerExtents(min_x, min_y, max_x, max_y, board, layer, false);
    });
}

bool GetLayerPatterns(int& board, int& layer, std::vector<TGeomStructure1>& out, int& count) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.GetLayerPatterns(board, layer, out, count);
    });
}

bool GetLayerPatternsEx(int& board, int& layer, int filter, std::vector<TGeomStructure1>& out,
                        int& count) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.GetLayerPatternsEx(board, layer, filter, out, count);
    });
}

bool GetLayerObjects(int& board, int& layer, TPathPairs& out, int& count) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.GetLayerObjects(board, layer, out, count);
    });
}

bool GetLayerObjectsEx(int& board, int& layer, int filter, TPathPairs& out, int& count) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.GetLayerObjectsEx(board, layer, filter, out, count);
    });
}

bool GetLayerPolygonSegmentsEx(int& board, int& layer, TPathPairs& out, int& count) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.GetLayerPolygonSegments(board, layer, out, count);
    });
}

bool GetLayerPolygonSegmentsExA(int& board, int& layer, TPathPairs& out, int& count) {
    return GetLayerPolygonSegmentsEx(board, layer, out, count);
}

bool GetLayerPolygonSegments(TPathPairs& out, int& count) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.GetLayerPolygonSegments(form.TreePanel->currentBoardHandle,
                                                     form.TreePanel->currentLayerHandle, out, count);
    });
}

int GetLayerPolygonOutlineSegmentsEx(int& board, int& layer, TPathPairs& out, int& count) {
    count = 0;
    return host::Call(0, [&](TForm1& form) {
        const std::size_t before = out.size();
        return form.CadBasis.GetLayerOutlinePaths(board, layer, out) && out.size() > before ? 1
                                                                                            : 0;
    });
}

int GetLayerPolygonOutlineSegments(TPathPairs& out, int& count) {
    return host::Call(0, [&](TForm1& form) {
        return GetLayerPolygonOutlineSegmentsEx(form.TreePanel->currentBoardHandle, form.TreePanel->currentLayerHandle,
                                                out, count);
    });
}

// Changing layers --------------------------------------------------------------------------------

bool AddNewLayer(int& board, const AnsiString& name, int colour, int layer_type, int& layer) {
    host::Run([&](TForm1& form) {
        form.CadBasis.AddNewLayer(board, name, colour, layer_type, layer,
                                  form.CadBasis.EditableProps());
    });
    return true;
}

bool DeleteLayer(int& board, int& layer) {
    return host::Call(false, [&](TForm1& form) {
        return form.CadBasis.DeleteLayer(board, layer, form.CadBasis.EditableProps());
    });
}

void RebuildLayerTree() {
    host::Run([](TForm1& form) { form.RebuildLayerTree(); });
}

void TreeViewRedraw() {
    host::Run([](TForm1& form) { form.TreeViewRedraw(); });
}

void ChangeLayerVisibility(int& board, int& layer, bool visible) {
    host::Run([&](TForm1& form) {
        form.CadBasis.SetLayerVisible(board, layer, visible);
    });
}

void ChangeCurrentLayerVisibility(bool visible) {
    host::Run([&](TForm1& form) {
        ChangeLayerVisibility(form.TreePanel->currentBoardHandle, form.TreePanel->currentLayerHandle, visible);
    });
}

void IsolateCurrentLayerVisibility(bool show) {
    host::Run([&](TForm1& form) {
        // One change: the current layer one way, every other layer the other.
        form.CadBasis.EditProps([&](mware::TProp_Cad& props) {
            for (mware::Prop_Board& board : props.boards)
                for (mware::Prop_Layer& layer : board.layer_props) {
                    const bool current = board.handle == form.TreePanel->currentBoardHandle &&
                                         layer.handle == form.TreePanel->currentLayerHandle;
                    layer.visible = current ? show : !show;
                }
        });
    });
}

void ChangeAllLayerVisibility(bool visible) {
    host::Run([&](TForm1& form) {
        form.CadBasis.SetAllLayersVisible(visible);
    });
}

void ChangeVisibilityPriolity(int& board, int& layer) {
    host::Run([&](TForm1& form) {
        form.CadBasis.GiveLayerPriority(board, layer);
    });
}
