#include "gcode/cli/cam_help.h"

namespace cam_cli {

const platform::ProgramHelp kCamHelp{
    "qxpath-cam",
    {"-o OUT.nc FILE... | --send PORT FILE.nc | --probe PORT --area X0,Y0,X1,Y1 --out MAP",
     "-o 出力.nc ファイル... | --send ポート ファイル.nc | --probe ポート --area X0,Y0,X1,Y1 "
     "--out 高さマップ"},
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
       "変換した基板を Lumora のドキュメントとしても保存します"}},
     {"--height-map",
      "MAP",
      {"every cut follows the surface of the height map; rapids pass above its highest point",
       "すべての切削が高さマップの面に沿い、早送りはその最も高い点より上を通ります"}},
     {"--send",
      "PORT",
      {"stream the one G-code file given to the GRBL controller on the port; Enter goes on "
       "after M0, Ctrl-C holds and resets",
       "G コードファイル1つをポートの GRBL コントローラーに送ります。M0 の後は Enter で再開、"
       "Ctrl-C でホールドとリセット"}},
     {"--probe",
      "PORT",
      {"probe a height map with G38.2 on the GRBL controller on the port",
       "ポートの GRBL コントローラーで G38.2 により高さマップを測ります"}},
     {"--area",
      "X0,Y0,X1,Y1",
      {"two opposite corners of the area to probe (mm)", "測る範囲の向かい合う2つの角 (mm)"}},
     {"--spacing",
      "MM",
      {"the distance between probed points (10 by default)", "測定点の間隔 (既定は 10 mm)"}},
     {"--margin",
      "MM",
      {"grow the probed area by this on every side (0 by default)",
       "測る範囲を四方に広げる長さ (既定は 0)"}},
     {"--out", "MAP", {"the height map file to write", "書き出す高さマップファイル"}}},
    {"Each file's kind comes from its X2 attribute (%TF.FileFunction), else from the usual file "
     "names of KiCad, Eagle and Altium (.gtl .gbl .gko .gm1 -F_Cu.gbr -Edge_Cuts.gbr .drl .xln "
     ".cmp .sol .bor ...), else from its content. One line per tool tells its cutting length "
     "and time. Exit status 0 when the program was written (or streamed, or the map probed), 1 "
     "for a file, condition or controller failure, 2 for a wrong command line, 3 when the "
     "user stopped a stream or a probing.",
     "ファイルの種類は X2 属性 (%TF.FileFunction)、なければ KiCad・Eagle・Altium の通常のファイル"
     "名 (.gtl .gbl .gko .gm1 -F_Cu.gbr -Edge_Cuts.gbr .drl .xln .cmp .sol .bor ...)、それもなけ"
     "れば内容で決めます。工具ごとに切削長と時間を1行ずつ表示します。終了コードは書き出せたとき"
     " (送信や測定を終えたとき) 0、使えないファイルや条件、コントローラーの異常のとき 1、コマン"
     "ドラインの誤りのとき 2、ユーザーが送信や測定を止めたとき 3 です。"}};

} // namespace cam_cli
