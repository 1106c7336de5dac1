#include "grbl/grbl_link_texts.h"

#include "grbl/grbl_code_texts.h"

namespace grbl {

namespace {

const struct {
    TLinkText text;
    const char* english;
    const char* japanese;
} kTexts[] = {
    {TLinkText::CannotOpen, "The GRBL controller's port {} cannot be opened: {}",
     "GRBL コントローラーのポート {} を開けません: {}"},
    {TLinkText::Lost, "The link to the GRBL controller on {} was lost.",
     "{} の GRBL コントローラーとの接続が切れました。"},
    {TLinkText::Silent, "The GRBL controller on {} does not answer.",
     "{} の GRBL コントローラーが応答しません。"},
    {TLinkText::NoWelcome, "No GRBL controller answered on {} after a reset.",
     "リセット後、{} で GRBL コントローラーが応答しませんでした。"},
    {TLinkText::Garbled, "The GRBL controller on {} sends answers that cannot be read.",
     "{} の GRBL コントローラーの応答が読めません。"},
    {TLinkText::IncompleteSettings, "The GRBL controller on {} did not send all its settings.",
     "{} の GRBL コントローラーが設定をすべて送ってきませんでした。"},
    {TLinkText::Refused, "The controller refused \"{}\": {}",
     "コントローラーが「{}」を受け付けませんでした: {}"},
    {TLinkText::Alarmed, "The controller stopped with an alarm: {}",
     "コントローラーがアラームで停止しました: {}"},
    {TLinkText::StreamRefused, "Line {} of the program (\"{}\") was refused: {}",
     "プログラムの {} 行目 (「{}」) が受け付けられませんでした: {}"},
    {TLinkText::StreamAlarm, "The controller stopped at line {} of the program (\"{}\"): {}",
     "プログラムの {} 行目 (「{}」) でコントローラーが停止しました: {}"},
    {TLinkText::TooLong, "Line {} of the program is longer than the controller takes.",
     "プログラムの {} 行目がコントローラーの受け付ける長さを超えています。"},
    {TLinkText::RealTimeByte,
     "Line {} of the program holds a character the controller acts on at once ('?', '!', '~', "
     "a control character or a byte above 127); nothing was sent.",
     "プログラムの {} 行目に、コントローラーが即座に実行する文字 ('?'、'!'、'~'、制御文字、127 "
     "を超えるバイト) があります。何も送信していません。"},
    {TLinkText::Busy, "A program is being streamed to the controller.",
     "コントローラーへプログラムを送信中です。"},
    {TLinkText::NoTouch, "The probe did not touch the work.",
     "プローブがワークに触れませんでした。"},
    {TLinkText::Cancelled, "The program was stopped after {} of {} lines.",
     "プログラムは {} / {} 行で停止しました。"},
    {TLinkText::OutsideTravel,
     "The move to {} = {} mm (machine {} mm) lies outside the travel of 0 to -{} mm; nothing was "
     "sent.",
     "{} = {} mm (機械座標 {} mm) への移動はストローク 0 ～ -{} mm "
     "の外です。何も送信していません。"},
    {TLinkText::TravelEnd,
     "The head stands at the end of the travel on {} (machine {} mm, travel 0 to -{} mm): it "
     "cannot jog further that way; nothing was sent.",
     "ヘッドは {} 軸のストロークの端にあります (機械座標 {} mm、ストローク 0 ～ -{} mm)。"
     "この方向にはこれ以上移動できません。何も送信していません。"},
    {TLinkText::ToolByHand,
     "This machine has no tool changer: change the tool (pocket {}) by hand.",
     "この機械には工具交換装置がありません。工具 (ポケット {}) を手で交換してください。"},
    {TLinkText::NotAvailable, "This is not available on this machine.",
     "この機械では使用できません。"},
    {TLinkText::NotConnected, "The GRBL controller is not connected.",
     "GRBL コントローラーが接続されていません。"},
    {TLinkText::Halted,
     "The GRBL controller stopped after an alarm or a lost link: connect it again first.",
     "アラームまたは接続切れで GRBL コントローラーが停止しました。先に接続し直してください。"},
    {TLinkText::OffsetElsewhere,
     "The controller took the work origin X {} Y {} mm but reports its work offset at X {} Y {} "
     "mm: another offset is in force (a G92 offset, which G92.1 clears). The work origin stays "
     "the controller's.",
     "コントローラーはワーク原点 X {} Y {} mm を受け取りましたが、ワークオフセットを X {} Y {} "
     "mm と報告しています。別のオフセット (G92 のオフセット、G92.1 で解除) "
     "が有効です。ワーク原点はコントローラーのままです。"},
};

} // namespace

std::string LinkText(TLinkText text, const std::vector<std::string>& arguments) {
    const bool japanese = UserSpeaksJapanese();
    std::string format;
    for (const auto& t : kTexts)
        if (t.text == text)
            format = japanese ? t.japanese : t.english;
    std::string result;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "{}") == 0) {
            result += next < arguments.size() ? arguments[next++] : std::string();
            ++i;
        } else {
            result += format[i];
        }
    }
    return result;
}

} // namespace grbl
