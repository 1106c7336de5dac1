// The host API's apertures, tool tables and conditions: aperture tables of the property
// snapshot, the condition tables that follow them, and the aperture editor as a chooser.

#include "app/commands/debug_commands.h"
#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"

#include "mware/prop_cad_queries.h"

namespace {

const mware::Prop_Board* CurrentBoard(TForm1& form) {
    return mware::FindPropBoard(form.CadBasis.Props(), form.TreePanel->currentBoardHandle);
}

} // namespace

int GetCurrentApTableSize() {
    return host::Call(0, [](TForm1& form) {
        const mware::Prop_Board* board = CurrentBoard(form);
        return board != nullptr ? static_cast<int>(board->apertures.size()) : 0;
    });
}

bool GetCurrentApTable(std::vector<cutils::TAperture>& out) {
    return host::Call(false, [&](TForm1& form) {
        return GetApTableByHandle(form.TreePanel->currentBoardHandle, out);
    });
}

int GetApTableSizeByHandle(int& board) {
    return host::Call(0, [&](TForm1& form) {
        const mware::Prop_Board* found = mware::FindPropBoard(form.CadBasis.Props(), board);
        return found != nullptr ? static_cast<int>(found->apertures.size()) : 0;
    });
}

bool GetApTableByHandle(int& board, std::vector<cutils::TAperture>& out) {
    return host::Call(false, [&](TForm1& form) {
        const mware::Prop_Board* found = mware::FindPropBoard(form.CadBasis.Props(), board);
        if (found == nullptr)
            return false;
        out = found->apertures;
        return true;
    });
}

void GetCurrentDrawInfo(std::vector<cutils::TAperture>& table, int& board, int& layer,
                        int& aperture) {
    host::Run([&](TForm1& form) {
        GetCurrentApTable(table);
        board = form.TreePanel->currentBoardHandle;
        layer = form.TreePanel->currentLayerHandle;
        aperture = form.FigurePenIndex();
    });
}

void SetApTableByHandle(int& board, const std::vector<cutils::TAperture>& table) {
    host::Run([&](TForm1& form) { host::ReplaceApertureTable(form, board, table); });
}

void SetRandTable(const std::vector<mware::TRandCombi>& table) {
    host::Run([&](TForm1& form) {
        form.Conditions.SetRandCombis(table);
        form.ConditionsChanged = true;
    });
}

void GetConditionTable(int table, std::vector<double>& out) {
    host::Run([&](TForm1& form) {
        if (const std::vector<double>* values = host::ConditionTable(form, table))
            out = *values;
    });
}

bool GetTooTableByBoardType(int, std::vector<double>& out) {
    out.clear();
    return host::Call(false, [&](TForm1& form) {
        const std::vector<double>* values = host::FirstToolTable(form);
        if (values == nullptr)
            return false;
        out = *values;
        return true;
    });
}

int GetLayerApIndex(int& board, const AnsiString& caption) {
    return host::Call(-1, [&](TForm1& form) {
        return form.Registry->Family<DebugCommands>().ChooseBoardAperture(board, caption);
    });
}

int GetCurrentLayerApIndex(const AnsiString& caption) {
    return host::Call(-1, [&](TForm1& form) {
        return form.Registry->Family<DebugCommands>().ChooseBoardAperture(
            form.TreePanel->currentBoardHandle, caption);
    });
}
