#pragma once

// A string grid that shows a clipped cell's full text as a hint, can shorten overlong cell
// texts with "..." or as a file path, and stores its cells with the form.

#include <functional>

#include "platform/vcl/hint.h"
#include "platform/vcl/string_grid.h"

class TStream;

namespace Usrvcl {

enum THintStringGridClippingStyle { gcsNone, gcsClip, gcsMinimizeName };

using TCellHintEvent =
    std::function<void(TObject* sender, int col, int row, std::string& hint, TPoint& pos)>;

class THintStringGrid : public TStringGrid {
public:
    explicit THintStringGrid(TComponent* owner) : TStringGrid(owner) {}

    THintStringGridClippingStyle ClippingStyle() const { return clipping_; }
    void SetClippingStyle(THintStringGridClippingStyle v);
    bool ShowCellHint = true;
    TCellHintEvent OnCellHint;

    virtual void CellHint(int col, int row, std::string& hint, TPoint& pos);
    // 0 with the cell's text as hint below the cell when it does not fit.
    int CMHintShow(THintInfo& info) override;

    // The "Cells" property of the form stream: a list value holding row, column and text of
    // every cell that is not empty, row by row.
    void WriteCells(TStream& stream) const;
    // Reads the list until its end; a malformed value raises EReadError.
    void ReadCells(TStream& stream);

protected:
    void DrawCell(int col, int row, const TRect& rect, unsigned state) override;

private:
    THintStringGridClippingStyle clipping_ = gcsNone;
};

namespace Usrgrids {
// The longest beginning of whole characters narrower than width less the width of "...",
// followed by "...".
std::string ClipText(const TCanvas& canvas, const std::string& text, int width);
// Puts THintStringGrid on the palette page "User".
void Register();
} // namespace Usrgrids

} // namespace Usrvcl
