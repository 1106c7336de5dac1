#include "app/commands/height_map_commands.h"

#include "app/commands/save_path.h"
#include "app/machine_busy.h"
#include "gcode/number_text.h"
#include "machine/comm_link.h"
#include "machine/machine_operations.h"
#include "mware/document_height_map.h"
#include "mware/height_map_check.h"
#include "mware/height_map_file.h"
#include "mware/mware_basis.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"

namespace {

constexpr const char* kDirectoryKey = "HEIGHTMAP";
constexpr const char* kEnding = ".hmap";

enum class TMapText {
    Title,
    Filter,
    Loaded,
    TooLarge,
    NoMap,
    Written,
    Failed,
    NoMapToCheck,
    Checked,
    OutsideMap,
};

struct TMapTextPair {
    TMapText text;
    const char* english;
    const char* japanese;
};

const TMapTextPair kMapTexts[] = {
    {TMapText::Title, "Height map", "高さマップ"},
    {TMapText::Filter, "Height maps *.hmap|*.hmap|All Files *.*|*.*",
     "高さマップ *.hmap|*.hmap|すべてのファイル *.*|*.*"},
    {TMapText::Loaded, "The board follows the height map %1: %2 points, from %3 to %4 mm.",
     "基板は高さマップ %1 に沿います: %2 点、%3 ～ %4 mm。"},
    {TMapText::TooLarge,
     "The height map %1 has too many points to be kept in the document: probe with a wider "
     "spacing.",
     "高さマップ %1 は点が多すぎてドキュメントに保存できません: 間隔を広げて測ってください。"},
    {TMapText::NoMap, "The document has no height map to save.",
     "ドキュメントに保存する高さマップがありません。"},
    {TMapText::Written, "The height map was written to %1.", "高さマップを %1 に書き出しました。"},
    {TMapText::Failed, "%1", "%1"},
    {TMapText::NoMapToCheck, "The document has no height map to check.",
     "ドキュメントに確かめる高さマップがありません。"},
    {TMapText::Checked,
     "At X %1 Y %2 the probe measured %3 mm; the height map gives %4 mm there. The difference "
     "is %5 mm.",
     "X %1 Y %2 で測った高さは %3 mm、高さマップのその点の値は %4 mm です。差は %5 mm です。"},
    {TMapText::OutsideMap, "The head is outside the map: its value is that of the nearest edge.",
     "ヘッドはマップの外にあります: 値は最も近い端のものです。"},
};

bool japanese() {
    return platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
}

std::string map_text(TMapText text, const std::vector<std::string>& values = {}) {
    std::string pattern;
    for (const TMapTextPair& pair : kMapTexts)
        if (pair.text == text)
            pattern = japanese() ? pair.japanese : pair.english;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "%" + std::to_string(i + 1);
        const std::size_t at = pattern.find(mark);
        if (at != std::string::npos)
            pattern.replace(at, mark.size(), values[i]);
    }
    return pattern;
}

std::string problem_text(const mware::height_map_problem& problem) {
    return mware::describe(problem, japanese() ? platform::LANG_JAPANESE : platform::LANG_ENGLISH);
}

std::string check_text(const mware::height_map_check& check) {
    std::string text = map_text(
        TMapText::Checked, {mware::height_text(check.x), mware::height_text(check.y),
                            mware::height_text(check.measured), mware::height_text(check.mapped),
                            mware::height_text(check.difference)});
    if (!check.inside)
        text += " " + map_text(TMapText::OutsideMap);
    return text;
}

} // namespace

void HeightMapCommands::Say(const std::string& text, bool error) const {
    platform::user_services().show_message(text, map_text(TMapText::Title),
                                           error ? platform::MessageStyle::Error
                                                 : platform::MessageStyle::Information);
}

void HeightMapCommands::Load() {
    TOpenDialog& open = context_.user.OpenFileDialog();
    open.Filter = map_text(TMapText::Filter);
    open.InitialDir = context_.files.DirectoryOr(kDirectoryKey, "");
    if (!open.Execute())
        return;
    const std::string path = open.FileName;
    context_.files.StoreDirectory(kDirectoryKey, path);
    mware::height_map map;
    mware::height_map_problem problem = mware::read_height_map(path, map);
    if (!problem)
        problem = map.validate();
    if (problem) {
        Say(map_text(TMapText::Failed, {problem_text(problem)}), true);
        return;
    }
    if (!mware::fits_in_document(map)) {
        Say(map_text(TMapText::TooLarge, {path}), true);
        return;
    }
    Say(map_text(TMapText::Loaded,
                 {path, std::to_string(map.point_count()), gcode::NumberText(map.lowest()),
                  gcode::NumberText(map.highest())}),
        false);
    context_.database.board_height_map = std::move(map);
}

void HeightMapCommands::Save() {
    const std::optional<mware::height_map>& map = context_.database.board_height_map;
    if (!map) {
        Say(map_text(TMapText::NoMap), true);
        return;
    }
    const std::string path = AskSavePath(context_.user.SaveFileDialog(), context_.files,
                                         kDirectoryKey, map_text(TMapText::Filter), "", kEnding);
    if (path.empty())
        return;
    if (const mware::height_map_problem problem = mware::write_height_map(path, *map)) {
        Say(map_text(TMapText::Failed, {problem_text(problem)}), true);
        return;
    }
    Say(map_text(TMapText::Written, {path}), false);
}

void HeightMapCommands::CheckPoint() {
    const std::optional<mware::height_map>& map = context_.database.board_height_map;
    if (!map || map->validate()) {
        Say(map_text(TMapText::NoMapToCheck), true);
        return;
    }
    TMachineBusyScope busy;
    // A link the command opens it closes again; one open already (the manual dialog's) stays.
    const bool was_open = machine::LinkOpen();
    if (!was_open && Mach_Open() != 0) {
        Mach_Close();
        return;
    }
    double height = 0;
    // A failure was reported by the machine layer; there is nothing to compare.
    const int result = Mach_SurfaceHeight(height);
    const machine::TPoint head = machine::MachineState().CurrentPos;
    if (!was_open)
        Mach_Close();
    if (result != 0)
        return;
    Say(check_text(mware::check_height_map_point(*map, head.x, head.y, height)), false);
}
