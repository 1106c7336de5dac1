#include "app/commands/height_map_commands.h"

#include "app/commands/save_path.h"
#include "gcode/number_text.h"
#include "mware/document_height_map.h"
#include "mware/height_map_file.h"
#include "mware/mware_basis.h"
#include "platform/system_info.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"

namespace {

constexpr const char* kDirectoryKey = "HEIGHTMAP";
constexpr const char* kEnding = ".hmap";

enum class TMapText { Title, Filter, Loaded, TooLarge, NoMap, Written, Failed };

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
