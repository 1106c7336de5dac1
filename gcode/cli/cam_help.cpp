#include "gcode/cli/cam_help.h"

namespace cam_cli {

const platform::ProgramHelp kCamHelp{
    "qxpath-cam",
    {"-o OUT.nc FILE...", "-o 出力.nc ファイル..."},
    {"Turns a board's Gerber and drill files into one G-code program: isolation contours of "
     "the copper, the drill holes, and the board outline with its holding gaps.",
     "基板のガーバーファイルとドリルファイルから G コードのプログラムを1本作ります: 銅箔の輪郭"
     "加工、穴あけ、固定用ギャップ付きの外形加工です。"},
    {{"-o",
      "OUT.nc",
      {"the program to write (replaced whole, or not at all)",
       "書き出すプログラム (全体を置き換え、失敗時は残しません)"}},
     {"--dialect",
      "D",
      {"grbl (GRBL 1.1, the default), linuxcnc (LinuxCNC 2.8 and later) or ngc (plain "
       "RS-274/NGC)",
       "grbl (GRBL 1.1、既定)、linuxcnc (LinuxCNC 2.8 以降)、ngc (標準の RS-274/NGC)"}},
     {"--side",
      "S",
      {"front (the default): top copper, holes and outline; back: bottom copper, holes and "
       "outline, mirrored",
       "front (既定): 表面の銅箔・穴・外形、back: 裏面の銅箔・穴・外形を反転して"}},
     {"--conditions",
      "FILE",
      {"tools, tool tables and G-code settings (the shipped qxpath_cam.cnd gives what FILE "
       "leaves out)",
       "工具・工具条件表・G コード設定 (FILE に書かれていない部分は同梱の qxpath_cam.cnd)"}},
     {"--passes", "N", {"isolation passes around the copper", "銅箔まわりの輪郭加工の回数"}},
     {"--tool", "MM", {"the diameter of the isolation end mill", "輪郭加工のエンドミル径 (mm)"}},
     {"--depth", "MM", {"the cut depth of the isolation passes", "輪郭加工の切り込み深さ (mm)"}},
     {"--document",
      "FILE.vlt",
      {"also save the converted board as a Lumora document",
       "変換した基板を Lumora のドキュメントとしても保存します"}}},
    {"Each file's kind comes from its X2 attribute (%TF.FileFunction), else from the usual file "
     "names of KiCad, Eagle and Altium (.gtl .gbl .gko .gm1 -F_Cu.gbr -Edge_Cuts.gbr .drl .xln "
     ".cmp .sol .bor ...), else from its content. One line per tool tells its cutting length "
     "and time. Exit status 0 when the program was written, 1 for a file or condition that "
     "cannot be used, 2 for a wrong command line.",
     "ファイルの種類は X2 属性 (%TF.FileFunction)、なければ KiCad・Eagle・Altium の通常のファイル"
     "名 (.gtl .gbl .gko .gm1 -F_Cu.gbr -Edge_Cuts.gbr .drl .xln .cmp .sol .bor ...)、それもなけ"
     "れば内容で決めます。工具ごとに切削長と時間を1行ずつ表示します。終了コードは書き出せたとき"
     " 0、使えないファイルや条件のとき 1、コマンドラインの誤りのとき 2 です。"}};

} // namespace cam_cli
