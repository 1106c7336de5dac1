// The tool list: its sections read from the database's snapshot and machining records, then
// shown in the information window's grid.

#include "app/commands/tool_list_command.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

#include "app/file_command_guards.h"
#include "app/information_window.h"
#include "app/tool_list_texts.h"
#include "app/view_interaction.h"
#include "mware/layer_of_type.h"
#include "mware/tool_paths.h"
#include "platform/interface_language.h"
#include "platform/vcl/application.h"

namespace {

// The sections of the list: top and bottom process layer, routing layer, drill layer.
constexpr int kSectionLayerTypes[] = {6, 7, 11, 10};
constexpr int kColumnWidths[] = {10, 70, 70, 80, 70, 70, 70};
constexpr int kLastSavedColumn = 6;
constexpr int kMessageLayer = 4100;
constexpr int kMessageTitles = 4101; // 4101 to 4106: the titles of columns 1 to 6

// One row of the CAM modes: a tool-path record of a listed tool.
struct ToolEntry {
    int tool = 0;
    int seconds = 0;
    int kind = 0;
    int skip = 0;
    std::string table_value;
};

struct ToolSection {
    int layer_type = 0;
    std::string layer_name;
    std::vector<int> tools; // ascending
    std::vector<cutils::TAperture> apertures;
    std::vector<ToolEntry> entries;
};

// The aperture a tool number (a pen index) draws with; null outside the table.
const cutils::TAperture* aperture_of(const std::vector<cutils::TAperture>& table, int tool) {
    if (tool < 0 || static_cast<std::size_t>(tool) >= table.size())
        return nullptr;
    return &table[static_cast<std::size_t>(tool)];
}

// The kinds of work and the list's own words, in both languages.
const struct {
    platform::UiText outline{"Outline", "輪郭"};
    platform::UiText rubout{"Rubout", "ハッチング"};
    platform::UiText drawn{"Manual Draw", "手描き"};
    platform::UiText routing{"Routing", "外形"};
    platform::UiText drill{"Drill", "穴あけ"};
    platform::UiText skip{"Skip", "スキップ"};
    platform::UiText total{"Total", "合計"};
} kKindTexts;

// Appends a row with the texts from column 1 on.
void append_row(TForm3& window, const std::vector<std::string>& cells) {
    const int row = window.RowCount();
    window.SetCell(0, row, "");
    for (std::size_t i = 0; i < cells.size(); ++i)
        window.SetCell(static_cast<int>(i) + 1, row, cells[i]);
}

} // namespace

std::string MachiningTimeText(int seconds) {
    // Exact to the second, so that the rows of a section add up to its total.
    const int shown = std::max(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", shown / 3600, shown % 3600 / 60, shown % 60);
    return text;
}

std::string ToolKindText(int kind, int layer_type) {
    if (kind >= 1)
        return kKindTexts.outline.shown();
    if (kind < 0)
        return kKindTexts.rubout.shown();
    switch (layer_type) {
    case 6:
    case 7:
        return kKindTexts.drawn.shown();
    case 11:
        return kKindTexts.routing.shown();
    case 10:
        return kKindTexts.drill.shown();
    default:
        return "";
    }
}

void ToolListCommand::ViewToolDisplayExecute() {
    TRunningGuard running(actions_.Get("ViewToolDisplay"));
    if (!running)
        return;
    while (ViewToolDisplaySub() != 0) {
    }
}

std::string ToolListCommand::ToolTableValue(int layer_type, int tool) const {
    const mware::TMachineToolTables& tables = context_.files.MachineSettings().Tools;
    if (tool < 0)
        return "";
    const auto index = static_cast<std::size_t>(tool);
    if (layer_type == 10)
        return index < tables.HoleTool.size() ? std::to_string(tables.HoleTool[index].SpindleSpeed)
                                              : "";
    const auto& mills = layer_type == 11 ? tables.GaiTool : tables.RinkTool;
    return index < mills.size() ? std::to_string(mills[index].SpindleSpeed) : "";
}

int ToolListCommand::ViewToolDisplaySub() {
    const bool cam_mode = services_.InMachineMode();
    const mware::TProp_Cad& props = context_.database.Props();
    CommandUser& user = context_.user;
    std::vector<ToolSection> sections;
    {
        TWaitCursor cursor;
        for (const int type : kSectionLayerTypes) {
            ToolSection& section = sections.emplace_back();
            section.layer_type = type;
            int board = 0, layer = 0;
            if (!mware::FindLayerOfType(props, type, board, layer))
                continue;
            std::vector<cutils::TGeomStructure1> patterns;
            int elements = 0;
            context_.database.GetLayerPatterns(board, layer, patterns, elements);
            std::vector<mware::TToolPInfo> records;
            tool_paths_.Compute(board, layer, type == 7, records);
            for (const mware::Prop_Board& b : props.boards) {
                if (b.handle != board)
                    continue;
                section.apertures = b.apertures;
                for (const mware::Prop_Layer& l : b.layer_props)
                    if (l.handle == layer)
                        section.layer_name = l.name;
            }
            for (const cutils::TGeomStructure1& pattern : patterns) {
                const int tool = pattern.first;
                if (std::find(section.tools.begin(), section.tools.end(), tool) !=
                    section.tools.end())
                    continue;
                if (cam_mode)
                    for (const mware::TToolPInfo& record : records)
                        if (record.tool == tool)
                            section.entries.push_back(
                                {tool, static_cast<int>(record.cut_time + record.move_time),
                                 record.kind, record.skip, ToolTableValue(type, tool)});
                section.tools.push_back(tool);
            }
            std::sort(section.tools.begin(), section.tools.end());
        }
    }
    Application->ProcessMessages();
    interaction_.EraseCrossHair();

    TForm3 window;
    display_.PrepareWindow(window);
    for (QWidget* cam_only :
         {static_cast<QWidget*>(window.Button4), static_cast<QWidget*>(window.Button5),
          static_cast<QWidget*>(window.Button6), static_cast<QWidget*>(window.CheckBox1)})
        cam_only->setVisible(cam_mode);
    for (int column = 0; column < 7; ++column)
        window.StringGrid1->setColumnWidth(column, kColumnWidths[column]);
    window.StringGrid1->setShowGrid(true);
    window.FSaveFirstCol = 0;
    window.FSaveLastCol = kLastSavedColumn;
    window.FReportMarkText = user.MessageOf(kMessageLayer);
    window.setWindowTitle(
        QString::fromStdString(user.CaptionText("ToolsListView", "使用工具一覧")));
    window.FOpenConditions = [this](int which) {
        services_.RunActionNamed(which == 1   ? "CAMDefineContour"
                                 : which == 2 ? "CAMDefineOutline"
                                              : "CAMDefineDrill");
    };
    for (const ToolSection& section : sections) {
        append_row(window, {user.MessageOf(kMessageLayer), section.layer_name});
        std::vector<std::string> titles{user.MessageOf(kMessageTitles),
                                        user.MessageOf(kMessageTitles + 1)};
        if (cam_mode)
            for (int m = kMessageTitles + 2; m <= kMessageTitles + 5; ++m)
                titles.push_back(user.MessageOf(m));
        append_row(window, titles);
        int total = 0;
        for (const int tool : section.tools) {
            const cutils::TAperture* aperture = aperture_of(section.apertures, tool);
            const std::string size =
                aperture ? display_.DistanceText(aperture->size1) + " " + display_.UnitName() : "";
            if (!cam_mode) {
                append_row(window, {std::to_string(tool), size});
                continue;
            }
            for (const ToolEntry& entry : section.entries) {
                if (entry.tool != tool)
                    continue;
                total += entry.seconds;
                append_row(window, {std::to_string(tool), size, MachiningTimeText(entry.seconds),
                                    ToolKindText(entry.kind, section.layer_type),
                                    entry.skip == 1 ? kKindTexts.skip.shown() : "",
                                    entry.table_value});
            }
        }
        if (cam_mode && total != 0)
            append_row(window, {"", kKindTexts.total.shown(), MachiningTimeText(total)});
        else
            append_row(window, {});
    }
    window.ShowModal();
    return window.FCloseCode;
}
