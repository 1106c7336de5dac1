#include "grbl/grbl_code_texts.h"

#include "platform/system_info.h"

namespace grbl {

namespace {

struct TCodeText {
    int code;
    const char* english;
    const char* japanese;
};

const TCodeText kErrors[] = {
    {1, "G-code words consist of a letter and a value. Letter was not found.",
     "G コードの語は文字と値からなりますが、文字がありません。"},
    {2, "Numeric value format is not valid or missing an expected value.",
     "数値の形式が正しくないか、必要な値がありません。"},
    {3, "Grbl '$' system command was not recognized or supported.",
     "'$' システムコマンドが認識できないか、対応していません。"},
    {4, "Negative value received for an expected positive value.",
     "正の値が必要なところに負の値を受け取りました。"},
    {5, "Homing cycle is not enabled via settings.", "原点復帰が設定で有効になっていません。"},
    {6, "Minimum step pulse time must be greater than 3usec.",
     "ステップパルス時間は 3 マイクロ秒より長くなければなりません。"},
    {7, "EEPROM read failed. Reset and restored to default values.",
     "EEPROM の読み出しに失敗しました。既定値に戻しました。"},
    {8, "Grbl '$' command cannot be used unless Grbl is IDLE.",
     "'$' コマンドは待機中 (Idle) でなければ使えません。"},
    {9, "G-code locked out during alarm or jog state.",
     "アラーム中またはジョグ中は G コードを受け付けません。"},
    {10, "Soft limits cannot be enabled without homing also enabled.",
     "原点復帰を有効にしなければソフトリミットは有効にできません。"},
    {11, "Max characters per line exceeded. Line was not processed and executed.",
     "1 行の最大文字数を超えました。行は実行されていません。"},
    {12, "Grbl '$' setting value exceeds the maximum step rate supported.",
     "'$' 設定値が対応する最大ステップ速度を超えています。"},
    {13, "Safety door detected as opened and door state initiated.",
     "安全扉が開いたため扉状態に入りました。"},
    {14, "Build info or startup line exceeded EEPROM line length limit.",
     "ビルド情報または起動行が EEPROM の行長を超えました。"},
    {15, "Jog target exceeds machine travel. Command ignored.",
     "ジョグの目標が機械の移動範囲を超えています。コマンドは無視されました。"},
    {16, "Jog command with no '=' or contains prohibited g-code.",
     "ジョグコマンドに '=' がないか、使えない G コードを含んでいます。"},
    {17, "Laser mode requires PWM output.", "レーザーモードには PWM 出力が必要です。"},
    {20, "Unsupported or invalid g-code command found in block.",
     "ブロックに未対応または無効な G コードがあります。"},
    {21, "More than one g-code command from same modal group found in block.",
     "ブロックに同じモーダルグループの G コードが複数あります。"},
    {22, "Feed rate has not yet been set or is undefined.", "送り速度が設定されていません。"},
    {23, "G-code command in block requires an integer value.",
     "ブロックの G コードには整数の値が必要です。"},
    {24,
     "Two G-code commands that both require the use of the XYZ axis words were detected in "
     "the block.",
     "XYZ 軸の語を使う G コードが 1 ブロックに 2 つあります。"},
    {25, "A G-code word was repeated in the block.", "ブロック内で G コードの語が重複しています。"},
    {26, "A G-code command requires XYZ axis words in the block, but none were detected.",
     "G コードに XYZ 軸の語が必要ですが、ありません。"},
    {27, "N line number value is not within the valid range of 1 - 9,999,999.",
     "N 行番号が 1 - 9,999,999 の範囲外です。"},
    {28,
     "A G-code command was sent, but is missing some required P or L value words in the "
     "line.",
     "G コードに必要な P または L の語がありません。"},
    {29,
     "Grbl supports six work coordinate systems G54-G59. G59.1, G59.2, and G59.3 are not "
     "supported.",
     "ワーク座標系は G54-G59 の 6 つだけです。G59.1、G59.2、G59.3 には対応していません。"},
    {30, "The G53 G-code command requires either a G0 seek or G1 feed motion mode to be active.",
     "G53 には G0 または G1 の移動モードが必要です。"},
    {31, "There are unused axis words in the block and G80 motion mode cancel is active.",
     "G80 (移動モード取消) 中に使われない軸の語があります。"},
    {32,
     "A G2 or G3 arc was commanded but there are no XYZ axis words in the selected plane to "
     "trace the arc.",
     "G2/G3 円弧に、選択平面の XYZ 軸の語がありません。"},
    {33, "The motion command has an invalid target.", "移動コマンドの目標が無効です。"},
    {34,
     "A G2 or G3 arc, traced with the radius definition, had a mathematical error when "
     "computing the arc geometry.",
     "半径指定の G2/G3 円弧を計算できませんでした。"},
    {35,
     "A G2 or G3 arc, traced with the offset definition, is missing the IJK offset word in "
     "the selected plane to trace the arc.",
     "中心指定の G2/G3 円弧に、選択平面の IJK の語がありません。"},
    {36, "There are unused, leftover G-code words that aren't used by any command in the block.",
     "ブロックにどのコマンドにも使われない G コードの語が残っています。"},
    {37,
     "The G43.1 dynamic tool length offset command cannot apply an offset to an axis other "
     "than its configured axis.",
     "G43.1 の工具長補正は設定された軸にしか適用できません。"},
    {38, "Tool number greater than max supported value.",
     "工具番号が対応する最大値を超えています。"},
};

const TCodeText kAlarms[] = {
    {1,
     "Hard limit triggered. Machine position is likely lost due to sudden and immediate halt. "
     "Re-homing is highly recommended.",
     "ハードリミットが作動しました。急停止のため機械位置は失われた可能性があります。原点復帰して"
     "ください。"},
    {2,
     "G-code motion target exceeds machine travel. Machine position safely retained. Alarm "
     "may be unlocked.",
     "G コードの移動目標が機械の移動範囲を超えています。機械位置は保たれています。アラームは解除"
     "できます。"},
    {3,
     "Reset while in motion. Grbl cannot guarantee position. Lost steps are likely. Re-homing "
     "is highly recommended.",
     "移動中にリセットされました。位置は保証されません。原点復帰してください。"},
    {4, "Probe fail. The probe is not in the expected initial state before starting probe cycle.",
     "プローブ失敗: プローブ開始前のプローブの状態が正しくありません。"},
    {5, "Probe fail. Probe did not contact the workpiece within the programmed travel.",
     "プローブ失敗: 指定の移動距離内でワークに接触しませんでした。"},
    {6, "Homing fail. Reset during active homing cycle.",
     "原点復帰失敗: 原点復帰中にリセットされました。"},
    {7, "Homing fail. Safety door was opened during active homing cycle.",
     "原点復帰失敗: 原点復帰中に安全扉が開きました。"},
    {8, "Homing fail. Cycle failed to clear limit switch when pulling off.",
     "原点復帰失敗: 引き離しでリミットスイッチが解除されませんでした。"},
    {9, "Homing fail. Could not find limit switch within search distance.",
     "原点復帰失敗: 探索距離内にリミットスイッチが見つかりませんでした。"},
};

template <std::size_t N>
std::string code_text(const TCodeText (&table)[N], const char* prefix, int code, bool japanese,
                      const char* unknown_en, const char* unknown_ja) {
    std::string text = std::string(prefix) + std::to_string(code) + " ";
    for (const TCodeText& entry : table)
        if (entry.code == code)
            return text + (japanese ? entry.japanese : entry.english);
    return text + (japanese ? unknown_ja : unknown_en);
}

} // namespace

std::string ErrorText(int code, bool japanese) {
    return code_text(kErrors, "error:", code, japanese, "Unknown error.", "不明なエラーです。");
}

std::string AlarmText(int code, bool japanese) {
    return code_text(kAlarms, "ALARM:", code, japanese, "Unknown alarm.", "不明なアラームです。");
}

bool UserSpeaksJapanese() {
    return platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
}

std::string ErrorText(int code) {
    return ErrorText(code, UserSpeaksJapanese());
}

std::string AlarmText(int code) {
    return AlarmText(code, UserSpeaksJapanese());
}

} // namespace grbl
