/*
 * Supplies the database's texts in Japanese or English. The two label tables run in parallel, so
 * an index means the same in both, and any language other than Japanese gets the English texts.
 */
#include "mware/database_texts.h"

#include "platform/system_info.h"

namespace mware {

namespace {

// A new label goes to the same index in both tables, and label_count grows with it. A table
// shorter than label_count would still compile, but its last entries would be null pointers, from
// which no std::string may be built.
const char* const japanese_labels[label_count] = {
    "",
    "座標",
    "フラッシュ",
    "交点",
    "ライン（セグメント）",
    "要素（全体）",
    "中心点",
    "極点",
    "端点",
    "中間点",
    "線上",
    "閉ループ（セグメント）",
    "閉ループ（全体）",
    "そのまま",
    "抜き（セグメント）",
    "抜き（全体）",
    "円弧（セグメント）",
    "ポイント",
    "テキスト",
    "シンボル",
    "グリッド",
    "N/A",
    "図面原点",
    "グリッド原点",
    "Ｐ１点",
    "Ｐ２点",
    "Ｐ３点",
    "Ｐ４点",
    "ユーザー定義",
};

const char* const english_labels[label_count] = {
    "",
    "location",
    "flash/drill",
    "cross section",
    "line(a segment)",
    "element(polyline/polygon)",
    "center",
    "quad point",
    "start/end point",
    "mid point",
    "on the line",
    "closed polygon(a segment)",
    "closed polygon(all)",
    "actual",
    "void polygon(a segment)",
    "void polygon(all)",
    "arc(a segment)",
    "point",
    "text",
    "symbol",
    "grid",
    "N/A",
    "Design Datam",
    "Grid Datam",
    "CAM-P1",
    "CAM-P2",
    "CAM-P3",
    "CAM-P4",
    "User Defined",
};

bool japanese(int primary_language) {
    return primary_language == platform::LANG_JAPANESE;
}

} // namespace

std::vector<std::string> database_labels(int primary_language) {
    const char* const* table = japanese(primary_language) ? japanese_labels : english_labels;
    // The strings are copied, so the caller may change its list without touching the tables.
    return std::vector<std::string>(table, table + label_count);
}

TLoadProgressTexts load_progress_texts(int primary_language) {
    if (japanese(primary_language))
        return {"ＤＢへ格納中", "ＤＢ組み立て中", "ＤＢ組み立て終了"};
    return {"Loading data to the DB", "Constructing the DB", "Loading end!"};
}

} // namespace mware
