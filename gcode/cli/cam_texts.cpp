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
     "                  -o OUT.nc FILE...\n",
     "使い方: qxpath-cam [--dialect grbl|linuxcnc|ngc] [--side front|back] [--conditions "
     "ファイル]\n"
     "                  [--passes 回数] [--tool 径] [--depth 深さ] [--document ファイル.vlt]\n"
     "                  -o 出力.nc ファイル...\n"},
    {TText::Help,
     "Turns a board's Gerber and drill files into one G-code program: isolation contours of\n"
     "the copper, the board outline with its holding gaps, and the drill holes.\n"
     "\n"
     "Each file's kind comes from its X2 attribute (%TF.FileFunction), else from the usual\n"
     "file names of KiCad, Eagle and Altium (.gtl .gbl .gko .gm1 -F_Cu.gbr -Edge_Cuts.gbr\n"
     ".drl .xln .cmp .sol .bor ...), else from its content.\n"
     "\n"
     "  -o OUT.nc            the program to write (replaced whole, or not at all)\n"
     "  --dialect D          grbl (GRBL 1.1, the default), linuxcnc (LinuxCNC 2.8 and later)\n"
     "                       or ngc (plain RS-274/NGC)\n"
     "  --side S             front (the default): top copper, drill holes and outline;\n"
     "                       back: bottom copper, drill holes and outline, mirrored\n"
     "  --conditions FILE    tools, tool tables and G-code settings (the shipped\n"
     "                       qxpath_cam.cnd gives what the file leaves out)\n"
     "  --passes N           isolation passes around the copper\n"
     "  --tool MM            the diameter of the isolation end mill\n"
     "  --depth MM           the cut depth of the isolation passes\n"
     "  --document FILE.vlt  also saves the converted board as a Lumora document\n"
     "  --help, --version\n"
     "\n"
     "One line per tool tells its cutting length and time. Exit status 0 when the program\n"
     "was written, 1 for a file or condition that cannot be used, 2 for a wrong command line.\n",
     "基板のガーバーファイルとドリルファイルから G コードのプログラムを1本作ります:\n"
     "銅箔の輪郭加工、固定用ギャップ付きの外形加工、穴あけです。\n"
     "\n"
     "ファイルの種類は X2 属性 (%TF.FileFunction)、なければ KiCad・Eagle・Altium の\n"
     "通常のファイル名 (.gtl .gbl .gko .gm1 -F_Cu.gbr -Edge_Cuts.gbr .drl .xln .cmp .sol\n"
     ".bor ...)、それもなければ内容で決めます。\n"
     "\n"
     "  -o 出力.nc             書き出すプログラム (全体を置き換え、失敗時は残しません)\n"
     "  --dialect 方言          grbl (GRBL 1.1、既定)、linuxcnc (LinuxCNC 2.8 以降)、\n"
     "                         ngc (標準の RS-274/NGC)\n"
     "  --side 面               front (既定): 表面の銅箔・穴・外形\n"
     "                         back: 裏面の銅箔・穴・外形を反転して\n"
     "  --conditions ファイル   工具・工具条件表・G コード設定 (書かれていない部分は\n"
     "                         同梱の qxpath_cam.cnd)\n"
     "  --passes 回数           銅箔まわりの輪郭加工の回数\n"
     "  --tool 径               輪郭加工のエンドミル径 (mm)\n"
     "  --depth 深さ            輪郭加工の切り込み深さ (mm)\n"
     "  --document ファイル.vlt 変換した基板を Lumora のドキュメントとしても保存\n"
     "  --help, --version\n"
     "\n"
     "工具ごとに切削長と時間を1行ずつ表示します。終了コードは書き出せたとき 0、\n"
     "使えないファイルや条件のとき 1、コマンドラインの誤りのとき 2 です。\n"},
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
};

bool japanese = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;

} // namespace

void SetJapanese(bool on) {
    japanese = on;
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
