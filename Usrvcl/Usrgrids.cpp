#include "Usrvcl/Usrgrids.h"

#include <Qt>

#include "platform/text_encoding.h"
#include "platform/vcl/class_registry.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/streams.h"
#include "platform/vcl/text_elide.h"

namespace Usrvcl {

namespace {

// Value tags of the form stream.
constexpr unsigned char vaNull = 0;
constexpr unsigned char vaList = 1;
constexpr unsigned char vaInt32 = 4;
constexpr unsigned char vaUTF8String = 20;

constexpr const char* kEllipsis = "...";

unsigned char read_tag(TStream& s) {
    unsigned char tag = 0;
    s.ReadBuffer(&tag, 1);
    return tag;
}

std::int32_t read_int(TStream& s) {
    if (read_tag(s) != vaInt32)
        throw EReadError("Invalid property value");
    return s.ReadInt32();
}

std::string read_string(TStream& s) {
    if (read_tag(s) != vaUTF8String)
        throw EReadError("Invalid property value");
    const std::int32_t n = s.ReadInt32();
    if (n < 0 || n > s.Remaining())
        throw EReadError("Stream read error");
    std::string text(static_cast<std::size_t>(n), '\0');
    s.ReadBuffer(text.data(), n);
    return text;
}

} // namespace

std::string Usrgrids::ClipText(const TCanvas& canvas, const std::string& text, int width) {
    const int room = width - canvas.TextWidth(kEllipsis);
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + platform::utf8_char_length(text, end);
        if (canvas.TextWidth(text.substr(0, next)) >= room)
            break;
        end = next;
    }
    return text.substr(0, end) + kEllipsis;
}

void THintStringGrid::SetClippingStyle(THintStringGridClippingStyle v) {
    if (!SetIfChanged(clipping_, v))
        return;
    // On screen Qt shortens the texts: at their end, or in the middle like a path.
    SetElideMode(v == gcsClip           ? Qt::ElideRight
                 : v == gcsMinimizeName ? Qt::ElideMiddle
                                        : Qt::ElideNone);
}

void THintStringGrid::CellHint(int col, int row, std::string& hint, TPoint& pos) {
    if (OnCellHint)
        OnCellHint(this, col, row, hint, pos);
}

int THintStringGrid::CMHintShow(THintInfo& info) {
    int col = -1, row = -1;
    if (!ShowCellHint || !MouseToCell(info.CursorPos.X, info.CursorPos.Y, col, row))
        return TStringGrid::CMHintShow(info);
    const TRect r = CellRect(col, row);
    std::string hint = Cells(col, row);
    TPoint pos = ClientToScreen({r.Left, r.Bottom});
    CellHint(col, row, hint, pos);
    if (hint == Cells(col, row)) {
        Canvas()->Font().Assign(Font());
        const TPoint e = Canvas()->TextExtent(hint);
        if (e.X + 4 < r.Width() && e.Y + 4 < r.Height())
            hint.clear();
    }
    return ShowStickyHint(info, r, pos, hint);
}

void THintStringGrid::DrawCell(int col, int row, const TRect& rect, unsigned state) {
    TCanvas& c = *Canvas();
    const std::string& text = Cells(col, row);
    const int room = rect.Width() - 4;
    if (!DefaultDrawing || clipping_ == gcsNone || c.TextWidth(text) <= room) {
        TStringGrid::DrawCell(col, row, rect, state);
        return;
    }
    const std::string shown =
        clipping_ == gcsMinimizeName ? ElidePath(c, text, room) : Usrgrids::ClipText(c, text, room);
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(Color());
    c.TextRect(rect, rect.Left + 2, rect.Top + 2, shown);
}

void THintStringGrid::WriteCells(TStream& s) const {
    s.WriteBuffer(&vaList, 1);
    for (int row = 0; row < RowCount; ++row) {
        for (int col = 0; col < ColCount; ++col) {
            const std::string text = Cells(col, row);
            if (text.empty())
                continue;
            for (std::int32_t v : {row, col}) {
                s.WriteBuffer(&vaInt32, 1);
                s.WriteInt32(v);
            }
            s.WriteBuffer(&vaUTF8String, 1);
            s.WriteInt32(static_cast<std::int32_t>(text.size()));
            s.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
        }
    }
    s.WriteBuffer(&vaNull, 1);
}

void THintStringGrid::ReadCells(TStream& s) {
    if (read_tag(s) != vaList)
        throw EReadError("Invalid property value");
    for (;;) {
        const std::int64_t here = s.Position();
        if (read_tag(s) == vaNull)
            return;
        s.SetPosition(here);
        const int row = read_int(s);
        const int col = read_int(s);
        SetCells(col, row, read_string(s));
    }
}

void Usrgrids::Register() {
    RegisterComponent<THintStringGrid>("User", "THintStringGrid");
}

} // namespace Usrvcl
