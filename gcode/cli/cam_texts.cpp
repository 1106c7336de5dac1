#include "gcode/cli/cam_texts.h"

#include "platform/system_info.h"

namespace cam_cli {

namespace {

struct TextPair {
    TText text;
    const char* english;
    const char* japanese;
};

const TextPair kTexts[] = {
    {TText::Usage,
     "Usage: qxpath-cam [--dialect grbl|linuxcnc|ngc] [--side front|back] [--conditions FILE]\n"
     "                  [--passes N] [--tool MM] [--depth MM] [--document FILE.vlt]\n"
     "                  [--height-map MAP] -o OUT.nc FILE...\n"
     "       qxpath-cam --send PORT FILE.nc\n"
     "       qxpath-cam --probe PORT --area X0,Y0,X1,Y1 [--spacing MM] [--margin MM] --out MAP\n",
     "使い方: qxpath-cam [--dialect grbl|linuxcnc|ngc] [--side front|back] [--conditions "
     "ファイル]\n"
     "                  [--passes 回数] [--tool 径] [--depth 深さ] [--document ファイル.vlt]\n"
     "                  [--height-map 高さマップ] -o 出力.nc ファイル...\n"
     "       qxpath-cam --send ポート ファイル.nc\n"
     "       qxpath-cam --probe ポート --area X0,Y0,X1,Y1 [--spacing 間隔] [--margin 余白] "
     "--out 高さマップ\n"},
    {TText::UnknownOption, "unknown option %1", "不明なオプション %1"},
    {TText::MissingValue, "%1 needs a value", "%1 には値が必要です"},
    {TText::BadNumber, "%1 takes a number above 0, not '%2'",
     "%1 には 0 より大きい数を指定してください ('%2')"},
    {TText::BadDialect, "--dialect takes grbl, linuxcnc or ngc, not '%1'",
     "--dialect には grbl、linuxcnc、ngc のいずれかを指定してください ('%1')"},
    {TText::BadSide, "--side takes front or back, not '%1'",
     "--side には front か back を指定してください ('%1')"},
    {TText::NoOutput, "no output file: give it with -o OUT.nc",
     "出力ファイルがありません: -o 出力.nc で指定してください"},
    {TText::NoFiles, "no board file given", "基板ファイルが指定されていません"},
    {TText::FileKind, "%1: %2 (%3)", "%1: %2 (%3)"},
    {TText::FileSkippedOtherSide, "%1: %2, cut from the other side: left out",
     "%1: %2 は反対の面から加工するため使いません"},
    {TText::FileNotMachined, "%1: %2, not machined", "%1: %2 は加工しません"},
    {TText::FileUnknown, "%1: neither Gerber nor drill data",
     "%1: ガーバーでもドリルデータでもありません"},
    {TText::NothingToMachine, "none of the files is copper, outline or drill data of this side",
     "この面の銅箔・外形・ドリルデータのファイルがありません"},
    {TText::ConditionsFailed, "conditions: %1", "条件: %1"},
    {TText::ConversionFailed, "%1: %2", "%1: %2"},
    {TText::ProgramFailed, "no program written: %1", "プログラムは書き出していません: %1"},
    {TText::DocumentFailed, "the document %1 could not be written",
     "ドキュメント %1 を書き出せませんでした"},
    {TText::ToolLine, "T%1  %2 mm  %3  length %4 mm  time %5",
     "T%1  %2 mm  %3  切削長 %4 mm  時間 %5"},
    {TText::TotalLine, "total  length %1 mm  time %2", "合計  切削長 %1 mm  時間 %2"},
    {TText::Written, "written: %1", "書き出しました: %1"},
    {TText::SkippedTool, "skipped by its tool table: %1", "工具条件表でスキップ: %1"},
    {TText::KindTopCopper, "top copper", "表面の銅箔"},
    {TText::KindBottomCopper, "bottom copper", "裏面の銅箔"},
    {TText::KindOutline, "board outline", "基板外形"},
    {TText::KindDrill, "drill holes", "穴"},
    {TText::KindOther, "not machined", "加工しない層"},
    {TText::KindUnknown, "unknown", "不明"},
    {TText::ContentDrillData, "drill data", "ドリルデータ"},
    {TText::ContentOneAperture, "Gerber data drawn with one aperture",
     "アパーチャー1つだけで描いたガーバーデータ"},
    {TText::ContentPads, "Gerber data with pads", "パッドのあるガーバーデータ"},
    {TText::BadLength, "%1 takes a length of 0 or more, not '%2'",
     "%1 には 0 以上の長さを指定してください ('%2')"},
    {TText::BadArea, "--area takes two opposite corners as X0,Y0,X1,Y1, not '%1'",
     "--area には向かい合う2つの角を X0,Y0,X1,Y1 で指定してください ('%1')"},
    {TText::SendOrProbe, "--send and --probe cannot be used together",
     "--send と --probe は同時に使えません"},
    {TText::SendOneFile, "--send streams one G-code file: give exactly one",
     "--send で送る G コードファイルを1つだけ指定してください"},
    {TText::ProbeNoArea, "--probe needs the area to probe: give it with --area X0,Y0,X1,Y1",
     "--probe には測る範囲が必要です: --area X0,Y0,X1,Y1 で指定してください"},
    {TText::ProbeNoOutput, "--probe needs the height map to write: give it with --out MAP",
     "--probe には書き出す高さマップが必要です: --out 高さマップ で指定してください"},
    {TText::ProbeNoFiles, "--probe takes no board files", "--probe には基板ファイルを指定しません"},
    {TText::HeightMapFailed, "height map: %1", "高さマップ: %1"},
    {TText::Levelled, "cuts follow the height map %1 (%2 points, from %3 to %4 mm)",
     "切削は高さマップ %1 に沿います (%2 点、%3 ～ %4 mm)"},
    {TText::FileUnreadable, "cannot read %1: %2", "%1 を読めません: %2"},
    {TText::LinkFailed, "%1: %2", "%1: %2"},
    {TText::StreamProgress, "line %1 of %2 (%3%)", "%2 行中 %1 行 (%3%)"},
    {TText::StreamPaused, "paused by M0 at line %1: press Enter to go on",
     "%1 行目の M0 で一時停止中: Enter キーで再開します"},
    {TText::StreamInputEnded, "no Enter to come (the input ended): stopping",
     "Enter の入力がありません (入力の終わり): 停止します"},
    {TText::StreamDone, "%1: %2 lines streamed", "%1: %2 行を送りました"},
    {TText::StreamFailed, "stopped at line %1: %2", "%1 行目で停止しました: %2"},
    {TText::StreamStopped, "stopped by the user at line %1: feed hold, then reset",
     "%1 行目でユーザーが停止しました: フィードホールドの後リセット"},
    {TText::ProbeProgress, "point %1 of %2 at X%3 Y%4", "%2 点中 %1 点目 X%3 Y%4"},
    {TText::ProbeFailed, "probing stopped: %1", "測定を中止しました: %1"},
    {TText::ProbeWritten, "height map written: %1 (%2 points, from %3 to %4 mm)",
     "高さマップを書き出しました: %1 (%2 点、%3 ～ %4 mm)"},
};

bool japanese = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;

} // namespace

void SetJapanese(bool on) {
    japanese = on;
}

bool IsJapanese() {
    return japanese;
}

std::string Text(TText text, const std::vector<std::string>& values) {
    std::string pattern;
    for (const TextPair& pair : kTexts)
        if (pair.text == text)
            pattern = japanese ? pair.japanese : pair.english;
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9') {
            const std::size_t index = static_cast<std::size_t>(next - '1');
            if (index < values.size())
                out += values[index];
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

} // namespace cam_cli
