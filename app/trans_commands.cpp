// The CAM conversion commands of the main window: their actions and execute handlers. Each
// command runs once at a time (its action stays checked while it runs) and cleans up on every
// end.

#include "app/board_outline_command.h"
#include "app/file_command_guards.h"
#include "app/hatching_command.h"
#include "app/isolation_contour_command.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

namespace {

TAction* make_action(TForm1& form, const char* name, const char* caption, const char* hint, int tag,
                     void (TForm1::*handler)(TObject*)) {
    auto* action = new TAction(&form);
    action->SetName(name);
    action->Caption = caption;
    action->Hint = hint;
    action->SetTag(tag);
    action->SetActionList(form.ActionManager1);
    action->OnExecute = [&form, handler](TObject* sender) { (form.*handler)(sender); };
    return action;
}

// Runs the command once: a second start while it runs (from a nested message loop) returns at
// once; the pending messages run before it starts.
template <class Command> void run_conversion(TForm1& form, TAction& action) {
    TRunningGuard running(action);
    if (!running)
        return;
    Application->ProcessMessages();
    Command command(form);
    command.Run();
}

// The reserved contour conversions are named in the menus but not made: they say so.
void not_implemented() {
    platform::user_services().message_box("まだ実装されていません", "Info", platform::MB_OK);
}

} // namespace

void TForm1::CreateTransActions() {
    TransTransContora =
        make_action(*this, "TransTransContora", "全内外輪郭", "Contoraを利用して輪郭線を作成します",
                    1, &TForm1::TransTransContoraExecute);
    TransTransOutline =
        make_action(*this, "TransTransOutline", "外形加工線作成", "外形用の加工線を作成します", 1,
                    &TForm1::TransTransOutlineExecute);
    TransTrans1 = make_action(*this, "TransTrans1", "変換２", "外側のみの輪郭線を取り出します。", 0,
                              &TForm1::TransTrans1Execute);
    TransTrans2 = make_action(*this, "TransTrans2", "全内外輪郭",
                              "輪郭線を作成します（内・外両方）", 0, &TForm1::TransTrans2Execute);
    TransTrans3 =
        make_action(*this, "TransTrans3", "一部内外輪郭", "部分輪郭線を抽出します（内・外両方）", 0,
                    &TForm1::TransTrans3Execute);
    TransHatch = make_action(*this, "TransHatch", "ハッチング", "輪郭線ﾃﾞｰﾀを元にﾊｯﾁﾝｸﾞを行います",
                             1, &TForm1::TransHatchExecute);
    DXFLoopCheck = make_action(*this, "DXFLoopCheck", "閉ループ検査",
                               "閉ループに関する検査をします。", 1, &TForm1::DXFLoopCheckExecute);
    TransTransAutoDrill = make_action(*this, "TransTransAutoDrill", "自動穴",
                                      "ATC管理設定の軽減のため自動的に穴加工設定を行います", 1,
                                      &TForm1::TransTransAutoDrillExecute);
    ProcePath = make_action(*this, "ProcePath", "パス変換", "指定文字列を線・円弧に置き換えます", 1,
                            &TForm1::ProcePathExecute);
    Action3 = make_action(*this, "Action3", "塗り抜き変換",
                          "直線による塗りをポリゴンによる塗りに変換する", 1,
                          &TForm1::Action3Execute);
    TransHatchArea = make_action(*this, "TransHatchArea", "枠内ハッチング", "", 1,
                                 &TForm1::TransHatchAreaExecute);
    TransHatchArea->Category = "変換";
    TransNarrow = make_action(*this, "TransNarrow", "隙間に加工線",
                              "隙間に入るだけの細径で加工線を作成します。", 1,
                              &TForm1::TransNarrowExecute);
    GetRectangleArea = [this](double& x1, double& y1, double& x2, double& y2) {
        return Interaction().PickRectangle(x1, y1, x2, y2);
    };
}

void TForm1::TransTransContoraExecute(TObject*) {
    run_conversion<IsolationContourCommand>(*this, *TransTransContora);
}

void TForm1::TransTransOutlineExecute(TObject*) {
    run_conversion<BoardOutlineCommand>(*this, *TransTransOutline);
}

void TForm1::TransHatchExecute(TObject*) {
    run_conversion<HatchingCommand>(*this, *TransHatch);
}

void TForm1::TransTrans1Execute(TObject*) {
    not_implemented();
}

void TForm1::TransTrans2Execute(TObject*) {
    not_implemented();
}

void TForm1::TransTrans3Execute(TObject*) {
    not_implemented();
}
