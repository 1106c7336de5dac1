// The editing actions of the main window and the basic edits: delete, undo, redo, and the
// copy, cut and paste entries, which have no clipboard exchange of figures.

#include "app/main_window.h"
#include "app/numeric_bar.h"
#include "app/view_selection_display.h"
#include "platform/vcl/application.h"

#include "mware/undo_transaction.h"

namespace {

struct EditActionEntry {
    TAction* TForm1::*member;
    const char* name;
    const char* caption;
    const char* hint;
    int tag;
    void (TForm1::*handler)(TObject*);
};

const EditActionEntry kEditActions[] = {
    {&TForm1::EditDelete, "EditDelete", "削除", "オブジェクトの削除", 1,
     &TForm1::EditDeleteExecute},
    {&TForm1::EditPaste, "EditPaste", "貼り付け", "ペーストオブジェクト", 1,
     &TForm1::EditPasteExecute},
    {&TForm1::EditCut, "EditCut", "切り取り", "オブジェクトの切り取り", 1, &TForm1::EditCutExecute},
    {&TForm1::EditCopy, "EditCopy", "コピー", "オブジェクトのコピー", 1, &TForm1::EditCopyExecute},
    {&TForm1::EditUndo, "EditUndo", "Undo", "元に戻す（Undo)", 0, &TForm1::EditUndoExecute},
    {&TForm1::EditRedo, "EditRedo", "Redo", "やり直し（Redo)", 0, &TForm1::EditRedoExecute},
    {&TForm1::EditMove, "EditMove", "移動", "オブジェクトの移動", 1, &TForm1::EditMoveExecute},
    {&TForm1::EditGMove, "EditGMove", "グループ移動",
     "グループ指定によりデータの平行移動をおこないます", 1, &TForm1::EditGMoveExecute},
    {&TForm1::EditGRotateMove, "EditGRotateMove", "グループ回転移動",
     "グループ指定によりデータの回転移動を行います", 1, &TForm1::EditGRotateMoveExecute},
    {&TForm1::EditGMirrorMove, "EditGMirrorMove", "グループ対象移動",
     "グループ指定によりデータの対象移動を行います", 1, &TForm1::EditGMirrorMoveExecute},
    {&TForm1::EditGCopy, "EditGCopy", "グループ複写",
     "グループ指定によりデータの平行複写を行います", 1, &TForm1::EditGCopyExecute},
    {&TForm1::EditGRotateCopy, "EditGRotateCopy", "グループ回転複写",
     "グループ指定によりデータの回転複写を行います", 1, &TForm1::EditGRotateCopyExecute},
    {&TForm1::EditGMirrorCopy, "EditGMirrorCopy", "グループ対象複写",
     "グループ指定によりデータの対象複写を行います", 1, &TForm1::EditGMirrorCopyExecute},
    {&TForm1::EditSmallBig, "EditSmallBig", "拡大縮小",
     "グループ指定によりデータの拡大縮小を行います", 1, &TForm1::EditSmallBigExecute},
    {&TForm1::EditCutSegment, "EditCutSegment", "カット",
     "線・円・円弧を座標指定により切断します。", 1, &TForm1::EditCutSegmentExecute},
    {&TForm1::EditTrimCut, "EditTrimCut", "切延",
     "線・円・円弧を他の要素との交点で切断・延長します。", 1, &TForm1::EditTrimCutExecute},
    {&TForm1::TrimExtendPoint, "TrimExtendPoint", "切延",
     "線・円・円弧を任意の点で切断・延長します。", 1, &TForm1::TrimExtendPointExecute},
    {&TForm1::EditGrpTrimCut, "EditGrpTrimCut", "グループ切延",
     "グループ指定により線、円弧を切延します。", 1, &TForm1::EditGrpTrimCutExecute},
    {&TForm1::EditCornerBend, "EditCornerBend", "CornerBend", "コーナーの面取りを行います", 1,
     &TForm1::EditCornerBendExecute},
    {&TForm1::EditConerR, "EditConerR", "CornerR", "2要素のコーナーＲを作成します。", 1,
     &TForm1::EditConerRExecute},
    {&TForm1::EditProp, "EditProp", "属性変更", "要素指定による属性の変更を行います", 1,
     &TForm1::EditPropExecute},
    {&TForm1::EditProps, "EditProps", "複数属性変更", "ｸﾞﾙｰﾌﾟ指定による属性の変更を行います", 1,
     &TForm1::EditPropsExecute},
    {&TForm1::EditString, "EditString", "文字編集", "文字列を再入力します", 1,
     &TForm1::EditStringExecute},
    {&TForm1::EditFillSub, "EditFillSub", "ベタ作成", "閉じた連続線をベタに変更します", 1,
     &TForm1::EditFillSubExecute},
    {&TForm1::EditFillsSub, "EditFillsSub", "塗りつぶし", "複数の閉じた連続線をベタに変更します。",
     1, &TForm1::EditFillsSubExecute},
    {&TForm1::EditChangeRoute, "EditChangeRoute", "経路変更", "作成されたﾗｲﾝの経路を変更します", 1,
     &TForm1::EditChangeRouteExecute},
    {&TForm1::EditAreaDelete, "EditAreaDelete", "エリア削除", "エリア内のオブジェクトを削除します",
     1, &TForm1::EditAreaDeleteExecute},
};

} // namespace

void TForm1::CreateEditActions() {
    for (const EditActionEntry& entry : kEditActions) {
        auto* action = new TAction(this);
        action->SetName(entry.name);
        action->Caption = entry.caption;
        action->Hint = entry.hint;
        action->Category = "編集";
        action->SetTag(entry.tag);
        const auto handler = entry.handler;
        action->OnExecute = [this, handler](TObject* sender) { (this->*handler)(sender); };
        action->SetActionList(ActionManager1);
        this->*entry.member = action;
    }
    // Move and delete need a selection; undo and redo a step to take.
    EditMove->Enabled = false;
    EditDelete->Enabled = false;
    EditUndo->Enabled = false;
    EditRedo->Enabled = false;
    Form14 = std::make_unique<TForm14>();
    Form14->FOnArrowStep = [this](double* x, double* y) { ShowNumericArrowMark(*x, *y); };
}

void TForm1::ShowNumericArrowMark(double x, double y) {
    AddCrossPoint(kNumericArrowLabel, x, y);
}

void TForm1::EditDeleteExecute(TObject*) {
    // Nothing selected, nothing to delete: no empty undo step.
    if (CadBasis.selected_geoms.empty())
        return;
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas}) {
        view::DrawSelectedGeoms(PlotBox1, canvas, CadBasis, 4, false);
        view::DrawSelectedGeoms(PlotBox1, canvas, CadBasis, 4, true);
    }
    OffscreenCanvas.Flush();
    mware::UndoTransaction undo_step(CadBasis);
    CadBasis.DeleteSelectedGeoms(PropCad);
    undo_step.Commit();
    UpdateUndoRedoActions();
    CadBasis.ClearSelectedGeoms();
    CadBasis.unselected_geoms.clear();
    EnableMoveDelete(false);
    TreeViewRedraw();
    DataSaveToBackUp2(2);
    // The view is drawn afresh at its next paint, which is asked for here.
    RedrawPending = true;
    PlotBox1->Invalidate();
}

void TForm1::EditUndoExecute(TObject*) {
    TakeUndoOrRedo(EditUndo, true);
}

void TForm1::EditRedoExecute(TObject*) {
    TakeUndoOrRedo(EditRedo, false);
}

void TForm1::TakeUndoOrRedo(TAction* action, bool undo) {
    if (action)
        action->Checked = true;
    Application->ProcessMessages();
    DrawRubberBand();
    DrawSelections(3, true);
    if (undo)
        CadBasis.DoUndo(PropCad);
    else
        CadBasis.DoRedo(PropCad);
    UpdateUndoRedoActions();
    RebuildLayerTree();
    ForceRedraw();
    if (action)
        action->Checked = false;
}

void TForm1::EditCopyExecute(TObject*) {
    // No clipboard exchange of figures: the command only looks at the selection.
    (void)CadBasis.selected_geoms.size();
}

void TForm1::EditCutExecute(TObject*) {}

void TForm1::EditPasteExecute(TObject*) {}
