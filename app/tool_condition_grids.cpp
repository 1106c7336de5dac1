#include "app/tool_condition_grids.h"

#include "mware/display_units.h"
#include "platform/sysutils.h"
#include "platform/vcl/string_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Usrvcl {

namespace {

using mware::HoleToolEntry;
using mware::MillToolEntry;

// A typed length that differs from the shown value by less than this was not changed: the
// shown text has four decimals.
constexpr double kUnchangedBelow = 0.00099;

constexpr TToolGridColumns kMillColumns[3] = {
    {-1, 0, 1, 2, 3, 4, -1, -1, -1, -1, 5},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
    {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
};
constexpr TToolGridColumns kDrillColumns[3] = {
    {-1, 0, 1, -1, 2, 3, -1, -1, -1, -1, 4},
    {0, 1, 2, -1, 3, 4, 5, 6, 7, 8, 9},
    {-1, 0, 1, -1, 2, 3, 4, 5, 6, 7, 8},
};

const std::vector<double>& tool_list(TToolTableKind kind, const mware::TMWConditions& record) {
    switch (kind) {
    case TToolTableKind::Contour:
        return record.Outlines;
    case TToolTableKind::Outline:
        return record.OutwardForms;
    case TToolTableKind::Drill:
        break;
    }
    return record.Holes;
}

std::size_t shown_tools(TToolTableKind kind, const mware::TMWConditions& record) {
    const std::size_t entries =
        kind == TToolTableKind::Drill ? mware::kHoleToolCount : mware::kMillToolCount;
    return std::min(tool_list(kind, record).size(), entries);
}

std::string length_text(double millimetres, int unit_index) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%1.4f",
                  millimetres / mware::display_unit_factor(unit_index));
    return buffer;
}

void put(TStringGrid& grid, int column, int row, const std::string& text) {
    if (column >= 0)
        grid.SetCells(column, row, text);
}

// The values both kinds of entry share.
template <class Entry>
void put_common(TStringGrid& grid, const TToolGridColumns& columns, int row, const Entry& entry,
                int unit_index) {
    put(grid, columns.skip, row, entry.Skip ? "X" : "");
    put(grid, columns.spindle, row, std::to_string(entry.SpindleSpeed));
    put(grid, columns.atc, row, std::to_string(entry.AtcNo));
    put(grid, columns.depth, row, length_text(entry.Depth, unit_index));
    put(grid, columns.descent, row, length_text(entry.DescentSpeed2, unit_index));
    put(grid, columns.step, row, entry.Step ? "ON" : "");
    put(grid, columns.comment, row, entry.Comment);
}

// A typed length into the stored one, unless it only repeats the shown value.
void take_length(const TStringGrid& grid, int column, int row, int unit_index, double& stored) {
    if (column < 0)
        return;
    double typed = 0;
    if (!TryStrToFloat(grid.Cells(column, row), typed))
        return;
    const double factor = mware::display_unit_factor(unit_index);
    if (std::fabs(typed - stored / factor) >= kUnchangedBelow)
        stored = typed * factor;
}

void take_integer(const TStringGrid& grid, int column, int row, std::int32_t& stored) {
    int typed = 0;
    if (column >= 0 && TryStrToInt(grid.Cells(column, row), typed))
        stored = typed;
}

// The entry keeps 16 bits: a number beyond them is held at the nearest one it can keep.
void take_short(const TStringGrid& grid, int column, int row, std::int16_t& stored) {
    std::int32_t typed = stored;
    take_integer(grid, column, row, typed);
    stored = static_cast<std::int16_t>(std::clamp<std::int32_t>(
        typed, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// At most the entry's bytes, cut before a UTF-8 character that would not fit whole.
std::string fitted_comment(std::string text) {
    if (text.size() <= mware::kToolCommentBytes)
        return text;
    std::size_t end = mware::kToolCommentBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

template <class Entry>
void take_common(const TStringGrid& grid, const TToolGridColumns& columns, int row, Entry& entry,
                 int unit_index) {
    take_integer(grid, columns.spindle, row, entry.SpindleSpeed);
    take_short(grid, columns.atc, row, entry.AtcNo);
    take_length(grid, columns.depth, row, unit_index, entry.Depth);
    take_length(grid, columns.descent, row, unit_index, entry.DescentSpeed2);
    if (columns.skip >= 0)
        entry.Skip = grid.Cells(columns.skip, row).empty() ? 0 : 1;
    if (columns.step >= 0)
        entry.Step = grid.Cells(columns.step, row).empty() ? 0 : 1;
    if (columns.comment >= 0)
        entry.Comment = fitted_comment(grid.Cells(columns.comment, row));
}

} // namespace

const TToolGridColumns& ToolGridColumns(TToolTableKind kind, int layout) {
    const int index = layout == 1 ? 0 : layout == 2 ? 1 : 2;
    return kind == TToolTableKind::Drill ? kDrillColumns[index] : kMillColumns[index];
}

void SetToolGrid(TToolTableKind kind, int layout, TStringGrid& grid,
                 const mware::TMWConditions& conditions, const mware::TMachineToolTables& tables,
                 int unit_index) {
    const TToolGridColumns& columns = ToolGridColumns(kind, layout);
    const std::vector<double>& diameters = tool_list(kind, conditions);
    const std::size_t n = shown_tools(kind, conditions);
    grid.ColCount = columns.count;
    grid.RowCount = n == 0 ? 2 : static_cast<int>(n) + 1;
    if (n == 0)
        for (int column = 0; column < columns.count; ++column)
            grid.SetCells(column, 1, "");
    for (std::size_t i = 0; i < n; ++i) {
        const int row = static_cast<int>(i) + 1;
        put(grid, columns.number, row, std::to_string(i));
        put(grid, columns.diameter, row, length_text(diameters[i], unit_index));
        if (kind == TToolTableKind::Drill) {
            put_common(grid, columns, row, tables.HoleTool[i], unit_index);
            continue;
        }
        const MillToolEntry& entry =
            (kind == TToolTableKind::Contour ? tables.RinkTool : tables.GaiTool)[i];
        put(grid, columns.feed, row, length_text(entry.FeedSpeed, unit_index));
        put_common(grid, columns, row, entry, unit_index);
    }
}

void GetToolGrid(TToolTableKind kind, int layout, const TStringGrid& grid,
                 const mware::TMWConditions& conditions, mware::TMachineToolTables& tables,
                 int unit_index) {
    const TToolGridColumns& columns = ToolGridColumns(kind, layout);
    const std::size_t n =
        std::min(shown_tools(kind, conditions), static_cast<std::size_t>(grid.RowCount - 1));
    for (std::size_t i = 0; i < n; ++i) {
        const int row = static_cast<int>(i) + 1;
        if (kind == TToolTableKind::Drill) {
            take_common(grid, columns, row, tables.HoleTool[i], unit_index);
            continue;
        }
        MillToolEntry& entry =
            (kind == TToolTableKind::Contour ? tables.RinkTool : tables.GaiTool)[i];
        take_length(grid, columns.feed, row, unit_index, entry.FeedSpeed);
        take_common(grid, columns, row, entry, unit_index);
    }
    tables.ChangedMarks |= kind == TToolTableKind::Drill     ? mware::kHoleToolChanged
                           : kind == TToolTableKind::Contour ? mware::kRinkToolChanged
                                                             : mware::kGaiToolChanged;
}

} // namespace Usrvcl
