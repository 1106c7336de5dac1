// Unfill: the filled figures of a selection lose their fill and take an aperture that the
// user chooses, replacing the originals in one undo step.
#include <algorithm>

#include "app/host_api/host_undo_step.h"
#include "plugins/auxdev/command_steps.h"
#include "plugins/auxdev/commands.h"

namespace auxdev {

namespace {

constexpr int kObjectPrompt = 2015;
constexpr int kFilledKinds = 12;
constexpr int kCaptionBoardLength = 30;

struct FilledCopies {
    TPathPairs copies;
    bool several_boards = false;
    int board = 0; // the one board, when not several
};

// The filled entries of the host's list, unfilled, as copies of the plug-in's own; every entry
// of the host's list is made positive on the way.
FilledCopies UnfilledCopies(TPathPairs& host_list) {
    FilledCopies out;
    out.copies.reserve(host_list.size());
    std::vector<long> boards;
    int last_board = 0;
    for (auto& entry : host_list) {
        entry.second.positive = true;
        if (!entry.second.filled)
            continue;
        entry.second.filled = false;
        out.copies.push_back(entry);
        if (entry.second.board_handle != last_board) {
            last_board = entry.second.board_handle;
            boards.push_back(last_board);
        }
    }
    std::sort(boards.begin(), boards.end());
    out.several_boards = boards.size() != 1;
    out.board = last_board;
    return out;
}

AnsiString LayerCaption(int board, int layer) {
    AnsiString board_name, layer_name, shortened;
    GetLayerNameByHandle(board, layer, board_name, layer_name);
    return GetTruncatedString(board_name, kCaptionBoardLength, shortened) + "(" + layer_name + ")";
}

// The aperture from the host's dialog: of the current layer's board when the figures come
// from several boards, else of their board; -1 when cancelled.
int ChosenAperture(const FilledCopies& found) {
    if (found.several_boards) {
        int board = 0, layer = 0;
        GetCurrentLayerHandle(board, layer);
        return GetCurrentLayerApIndex(LayerCaption(board, layer));
    }
    int board = found.board;
    return GetLayerApIndex(board, LayerCaption(board, 1));
}

void ReplaceByCopies(FilledCopies& found, int aperture) {
    for (auto& copy : found.copies) {
        copy.first = aperture;
        int board = copy.second.board_handle, layer = copy.second.layer_handle;
        int object = copy.second.pattern_handle;
        SetSelectObjectByHandle(board, layer, object, -1);
    }
    THostUndoStep step;
    DeleteSelectedGeoms();
    ClearSelection(kRedrawEmpty);
    AddGeometries(found.copies, found.several_boards);
    DoAfterProcesses();
    DoForceRedraw();
    step.Close();
}

void UnfillSelection() {
    TPathPairs host_list;
    host_list.reserve(static_cast<std::size_t>(std::max(0, get_selected_size())));
    FilledCopies found;
    if (GetSelectedGeoms2(0, true, host_list) == 1)
        found = UnfilledCopies(host_list);
    ClearSelection(kRedrawEmpty);
    if (!found.copies.empty()) {
        const int aperture = ChosenAperture(found);
        if (aperture != -1)
            ReplaceByCopies(found, aperture);
    }
    ClearIFGeoms(host_list);
}

} // namespace

void UnfillCommand() {
    // A selection made before the command is worked on once.
    const bool one_pass = get_selected_size() != 0;
    bool end = false;
    do {
        const AnsiString prompt = Prompt(kObjectPrompt);
        if (SelectFilterObjectsEx(prompt.c_str(), kFilledKinds) == 0)
            end = StopRequested();
        else
            UnfillSelection();
    } while (!end && !one_pass);
}

} // namespace auxdev
