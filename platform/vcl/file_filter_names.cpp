#include "platform/vcl/file_filter_names.h"

#include <utility>

#include "platform/interface_language.h"

namespace platform {

namespace {

// The kinds of files the suite's dialogs filter for, and their Japanese names.
const std::pair<const char*, const char*> kKindNames[] = {
    {"All", "すべての"},     {"PCB", "PCB"},      {"GerBer", "ガーバー"},     {"Gerber", "ガーバー"},
    {"DXF", "DXF"},          {"Drill", "ドリル"}, {"Condition", "条件"},      {"DOS Condition", "DOS条件"},
    {"Part", "部品"},        {"Parts", "部品"},   {"Result", "結果"},         {"Text", "テキスト"},
    {"JPEG", "JPEG"},        {"Table", "テーブル"}, {"Layout", "レイアウト"}, {"Tool distance", "工具距離"},
};

// The word after the kind, as the suite's filters write it.
const char* const kFileWords[] = {" Files", " files", " File", " file"};

} // namespace

std::string FilterLabelInUserLanguage(const std::string& label) {
    if (!japanese_interface())
        return label;
    for (const char* word : kFileWords) {
        const std::size_t at = label.find(word);
        if (at == std::string::npos)
            continue;
        const std::string kind = label.substr(0, at);
        const std::string rest = label.substr(at + std::char_traits<char>::length(word));
        for (const auto& [english, japanese] : kKindNames)
            if (kind == english)
                return std::string(japanese) + "ファイル" + rest;
        return kind + "ファイル" + rest;
    }
    return label;
}

} // namespace platform
