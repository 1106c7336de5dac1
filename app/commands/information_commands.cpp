// The Information menu's listings. The listing of picked objects goes on until Esc; the
// others fill the information window once.

#include "app/commands/information_commands.h"

#include <QString>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "app/file_command_guards.h"
#include "app/information_window.h"
#include "app/interaction_suspension.h"
#include "app/os_description.h"
#include "app/view_interaction.h"
#include "mware/cad_file_header.h"
#include "mware/layer_walk.h"
#include "platform/interface_language.h"
#include "platform/os_release.h"
#include "platform/user_services.h"
#include "usrcl/io/get_geoms.h"

namespace {

// The pieces of a kernel release ("6.1.0-18-amd64" gives 6, 1, 0).
std::vector<long> release_numbers(const std::string& release) {
    std::vector<long> numbers;
    const char* p = release.c_str();
    while (*p != '\0' && numbers.size() < 3) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p)
            break;
        numbers.push_back(n);
        p = *end == '.' ? end + 1 : end;
        if (*end != '.')
            break;
    }
    numbers.resize(3, 0);
    return numbers;
}

// Figures per pen, in the order their pens first occur.
struct PenCounts {
    std::vector<std::pair<int, int>> counts; // pen index, figures
    void Add(int pen) {
        for (auto& entry : counts)
            if (entry.first == pen) {
                ++entry.second;
                return;
            }
        counts.emplace_back(pen, 1);
    }
    int Total() const {
        int total = 0;
        for (const auto& entry : counts)
            total += entry.second;
        return total;
    }
};

// The figures of the current layer by kind: flashes and lines per pen, loops and texts.
struct LayerSummary {
    std::string board_name, layer_name;
    std::vector<cutils::TAperture> table;
    PenCounts flashes, lines;
    int positive_loops = 0, negative_loops = 0, texts = 0;

    void Count(int pen, int kind) {
        switch (kind) {
        case 2:
            flashes.Add(pen);
            break;
        case 12:
            ++positive_loops;
            break;
        case 15:
            ++negative_loops;
            break;
        case 18:
            ++texts;
            break;
        default:
            lines.Add(pen);
            break;
        }
    }
};

LayerSummary summarise_layer(const mware::mware_basis& database, int board, int layer) {
    LayerSummary summary;
    const auto found = mware::find_layer(database.main_model, board, layer);
    if (!found)
        return summary;
    summary.board_name = found.board->prop().name;
    summary.layer_name = found.layer->prop().name;
    summary.table = found.board->prop().apertures;
    for (const auto& pattern : found.layer->patterns()) {
        if (!mware::is_live(pattern.prop()))
            continue;
        const int pen = pattern.without_pen() ? -1 : static_cast<int>(pattern.pen_index());
        std::vector<cutils::TutilsPath> paths;
        mware::get_geoms(pattern.figure(), paths);
        for (const cutils::TutilsPath& path : paths)
            summary.Count(pen, path.kind);
    }
    return summary;
}

} // namespace

// System information -----------------------------------------------------------------------------

void InformationCommands::ViewSystemInformationsExecute() {
    std::string name, edition, service_pack, architecture;
    DescribeOperatingSystem(name, edition, service_pack, architecture);
    platform::OperatingSystemInfo info;
    platform::read_operating_system_info(info);
    const std::vector<long> version = release_numbers(info.kernel_release);
    TForm3 window;
    display_.PrepareWindow(window);
    const auto line = [&](const platform::UiText& label, const std::string& value) {
        window.AddLine(std::string(label.shown()) + value);
    };
    line({"System information", "システム情報"}, "");
    line({"OS : ", "OS : "}, name);
    line({"Edition : ", "エディション : "}, edition);
    window.AddLine(service_pack);
    // The view is drawn with a painter that always blends.
    line({"Alpha Blending : ", "アルファブレンド : "}, platform::in_user_language("Yes", "あり"));
    window.AddLine("----------------------------------------------------");
    line({"OSVersionInfo->dwMajorVersion : ", "メジャーバージョン : "}, std::to_string(version[0]));
    line({"OSVersionInfo->dwMinorVersion : ", "マイナーバージョン : "}, std::to_string(version[1]));
    line({"OSVersionInfo->dwBuildNumber : ", "ビルド番号 : "}, std::to_string(version[2]));
    line({"OSVersionInfo->dwPlatformId : ", "プラットフォーム番号 : "}, "0");
    line({"OSVersionInfo->wServicePackMajor : ", "サービスパック メジャー : "}, "0");
    line({"OSVersionInfo->wServicePackMinor : ", "サービスパック マイナー : "}, "0");
    line({"OSVersionInfo->wSuiteMask : ", "スイートマスク : "}, "0");
    window.ShowModal();
}

// Objects in the information window --------------------------------------------------------------

void InformationCommands::ViewElementsExecute() {
    TRunningGuard running(actions_.Get("ViewElements"));
    if (!running)
        return;
    const TInteractionSuspension suspended(interaction_);
    mware::mware_basis& database = context_.database;
    // Objects selected before the command are listed once; otherwise it picks until Esc.
    const bool selected_at_start = !database.selected_geoms.empty();
    TForm3 window;
    display_.PrepareWindow(window);
    bool done = false;
    while (!done && !services_.Ending()) {
        if (!interaction_.PickObjectsWithFilter()) {
            interaction_.cancelled = false;
            break;
        }
        std::vector<mware::TDBInformation> records;
        if (database.GetElementInformation(records)) {
            window.FUnitRatio = display_.UnitRatio();
            window.ShowObjectInfo(records);
            window.ShowModal();
            done = selected_at_start;
        }
        editing_.DrawSelections(3, true);
    }
    editing_.DrawSelections(2, true);
    interaction_.highlightToRestore = false;
    interaction_.pickPending = false;
}

// The header of the document file ----------------------------------------------------------------

void InformationCommands::ViewHeaderInfoExecute() {
    const std::string& path = context_.files.OpenDocumentPath();
    if (path.empty()) {
        platform::user_services().message_box(
            platform::in_user_language("No document file is open",
                                       "読み込んでいるファイルはありません"),
            services_.ProductName(), platform::MB_OK);
        return;
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(mware::TCadFileHeader::stored_size, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    mware::TCadFileHeader header;
    if (!file.good() || header.Read(bytes) < 0)
        return;
    using H = mware::TCadFileHeader;
    interaction_.EraseCrossHair();
    TForm3 window;
    display_.PrepareWindow(window);
    const auto line = [&](const platform::UiText& label, const std::string& value) {
        window.AddLine(std::string(label.shown()) + value);
    };
    line({"File major version : ", "ファイルメジャーバージョン : "},
         std::to_string(header.major_version));
    line({"File minor version : ", "ファイルマイナーバージョン : "},
         std::to_string(header.minor_version));
    line({"CAD name : ", "CAD名 : "}, H::text_of(header.cad_name));
    line({"Year: ", "登録年："}, H::text_of(header.year));
    line({"Month: ", "登録月："}, H::text_of(header.month));
    line({"Day: ", "登録日："}, H::text_of(header.day));
    line({"Design name: ", "デザイン名："}, H::text_of(header.design_name));
    line({"Design number: ", "デザイン番号："}, H::text_of(header.design_number));
    line({"Designer: ", "デザイナー名："}, H::text_of(header.designer_name));
    line({"Other information\n    ", "そのほかの情報\n    "}, H::text_of(header.other_info));
    window.ShowModal();
}

// The current layer counted ----------------------------------------------------------------------

std::string InformationCommands::PenSummaryRow(int pen, int count,
                                               const std::vector<cutils::TAperture>& table,
                                               bool flashes) const {
    std::string row = "Tool No. : " + std::to_string(pen);
    const std::string unit = display_.UnitName();
    if (pen >= 0 && static_cast<std::size_t>(pen) < table.size()) {
        const cutils::TAperture& a = table[static_cast<std::size_t>(pen)];
        if (a.kind == cutils::apCircle || a.kind == cutils::apPolygon) {
            row += " / Tool Size : " + display_.DistanceText(a.size1) + " " + unit;
        } else if (a.kind == cutils::apRectangle || a.kind == cutils::apOblong) {
            row += " / Tool Size : " + display_.DistanceText(a.size1) + " " + unit + " x " +
                   display_.DistanceText(a.size2) + " " + unit;
        } else if (flashes) {
            row += " / Macro Aperture ";
        }
    }
    return row + " ---> " + std::to_string(count);
}

void InformationCommands::ViewLayerSummaryInfoExecute() {
    const LayerSummary summary = summarise_layer(
        context_.database, context_.view.CurrentBoardHandle(), context_.view.CurrentLayerHandle());
    interaction_.EraseCrossHair();
    TForm3 window;
    display_.PrepareWindow(window);
    const std::string title = context_.user.CaptionText("ToolsListView", "使用工具一覧");
    window.setWindowTitle(QString::fromStdString(title));
    window.AddLine(title);
    window.AddLine("         ------------------------            ");
    window.AddLine("Board Name : " + summary.board_name);
    window.AddLine("Layer Name : " + summary.layer_name);
    window.AddLine("  ------------------------------------------ ");
    window.AddLine(" Type Flash summary");
    for (const auto& [pen, count] : summary.flashes.counts)
        window.AddLine(PenSummaryRow(pen, count, summary.table, true));
    window.AddLine("Total Flash Num ---> " + std::to_string(summary.flashes.Total()));
    window.AddLine("");
    window.AddLine(" Type Line/Arc summary");
    for (const auto& [pen, count] : summary.lines.counts)
        window.AddLine(PenSummaryRow(pen, count, summary.table, false));
    window.AddLine("Total Line/Arc Num ---> " + std::to_string(summary.lines.Total()));
    window.AddLine("");
    window.AddLine(" Type Closed Loop(positive) summary ---> " +
                   std::to_string(summary.positive_loops));
    window.AddLine(" Type Closed Loop(negative) summary ---> " +
                   std::to_string(summary.negative_loops));
    window.AddLine(" Type Text summary ---> " + std::to_string(summary.texts));
    window.ShowModal();
}
