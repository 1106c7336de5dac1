#include "mware/height_map_problem.h"

#include "platform/system_info.h"

#include <cstdio>

namespace mware {

namespace {

// The last of the faults and of the file flaws: the tables hold one text for each, in order.
constexpr int kFaultCount = static_cast<int>(height_map_fault::bad_file) + 1;
constexpr int kFlawCount = static_cast<int>(height_map_file_flaw::extra_text) + 1;

// The texts of one language in the order of the enumerations; "%1" stands for the point, the
// line or the system's reason, "%2" for the detail or the file, "%3" for the flaw, "%4" for
// the missing field.
struct problem_texts {
    const char* faults[kFaultCount];
    const char* flaws[kFlawCount];
};

const problem_texts english = {
    {"", "The probing spacing must be a positive number of millimetres.",
     "The area of the height map is not a rectangle of finite size.",
     "The probing spacing is far too fine for the board: the height map would have more than "
     "250000 points.",
     "The height map has no height at %1: probe the board again.",
     "The probe found no surface at %1: check that the board lies under the probe and the "
     "probe's wire is connected.",
     "The probe could not measure at %1: %2", "The probe gave a height at %1 that is not a number.",
     "Probing was stopped; the height map is incomplete.",
     "Move %1 of the tool path (0: its start) has a coordinate that is not a number.",
     "The levelling tolerance must be a number of millimetres from 0.0001 up.",
     "The height map %2 cannot be read: %1", "The height map %2 cannot be written: %1",
     "%2, line %1: %3"},
    {"this is not a height map (the first line must be \"# qxpath height map 1\").",
     "the line should begin with \"%4\".", "a value is not a number.",
     "origin, size, spacing and counts do not describe one grid.",
     "the row does not hold one value per column.", "the file ends before the last row.",
     "there is text after the last row."},
};

const problem_texts japanese = {
    {"", "プローブ間隔は正の数 (mm) で指定してください。",
     "高さマップの範囲が有限の大きさの長方形ではありません。",
     "基板に対してプローブ間隔が細かすぎます。高さマップの点が 250000 を超えます。",
     "高さマップの %1 に高さがありません。基板をもう一度プローブしてください。",
     "%1 でプローブが表面を検出しませんでした。基板がプローブの下にあり、プローブの配線が"
     "接続されていることを確認してください。",
     "%1 でプローブが測定できませんでした: %2", "%1 でプローブが返した高さが数値ではありません。",
     "プローブを中止しました。高さマップは未完成です。",
     "ツールパスの移動 %1 (0: 開始点) に数値でない座標があります。",
     "レベリングの許容誤差は 0.0001 以上の数 (mm) で指定してください。",
     "高さマップ %2 を読み込めません: %1", "高さマップ %2 を書き込めません: %1",
     "%2 の %1 行目: %3"},
    {"高さマップではありません (1 行目は \"# qxpath height map 1\" でなければなりません)。",
     "行は \"%4\" で始まる必要があります。", "数値でない値があります。",
     "origin、size、spacing、counts が一つのグリッドになりません。",
     "行の値の数が列の数と一致しません。", "最後の行の前でファイルが終わっています。",
     "最後の行の後にテキストがあります。"},
};

std::string point_text(double x, double y) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "X %.3f Y %.3f", x, y);
    return buffer;
}

// Replaces every "%n" of the pattern with its argument.
std::string filled(const char* pattern, const std::string (&arguments)[4]) {
    std::string out;
    for (const char* c = pattern; *c; ++c) {
        if (c[0] == '%' && c[1] >= '1' && c[1] <= '4') {
            out += arguments[c[1] - '1'];
            ++c;
        } else {
            out += *c;
        }
    }
    return out;
}

} // namespace

std::string describe(const height_map_problem& problem, int primary_language) {
    const problem_texts& t = primary_language == platform::LANG_JAPANESE ? japanese : english;
    const char* pattern = t.faults[static_cast<int>(problem.fault)];
    switch (problem.fault) {
    case height_map_fault::unmeasured_point:
    case height_map_fault::no_surface:
    case height_map_fault::probe_failed:
    case height_map_fault::bad_probe_height:
        return filled(pattern, {point_text(problem.x, problem.y), problem.detail, "", ""});
    case height_map_fault::bad_path:
        return filled(pattern, {std::to_string(problem.line), "", "", ""});
    case height_map_fault::file_unreadable:
    case height_map_fault::file_unwritable:
        return filled(pattern, {problem.detail, problem.file, "", ""});
    case height_map_fault::bad_file: {
        const std::string flaw =
            filled(t.flaws[static_cast<int>(problem.flaw)], {"", "", "", problem.detail});
        return filled(pattern, {std::to_string(problem.line), problem.file, flaw, ""});
    }
    default:
        return pattern;
    }
}

} // namespace mware
