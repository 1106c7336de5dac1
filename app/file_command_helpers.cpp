// What the import and export commands share in the main window: their actions, the folders
// they remember, the caption texts and the messages they show.

#include "app/main_window.h"
#include "platform/user_services.h"

namespace {

struct FileCommand {
    const char* name;
    const char* caption;
    const char* hint;
    void (TForm1::*execute)(TObject*);
    TAction* TForm1::*action;
};

constexpr FileCommand kFileCommands[] = {
    {"FileLoadGerber", "ガーバー読み込み", "ガーバーファイル読み込み",
     &TForm1::FileLoadGerberExecute, &TForm1::FileLoadGerber},
    {"FileSaveGerber", "ガーバー出力", "ガーバーファイル出力", &TForm1::FileSaveGerberExecute,
     &TForm1::FileSaveGerber},
    {"FileLoadDrill", "ドリルデータ読み込み", "ドリルファイル読み込み",
     &TForm1::FileLoadDrillExecute, &TForm1::FileLoadDrill},
    {"FileSaveDrill", "ドリルデータ出力", "ドリル出力", &TForm1::FileSaveDrillExecute,
     &TForm1::FileSaveDrill},
    {"FileLoadDXF", "ＤＸＦ読み込み", "ＤＸＦファイル読み込み", &TForm1::FileLoadDXFExecute,
     &TForm1::FileLoadDXF},
    {"FileSaveDXF", "ＤＸＦ出力", "ＤＸＦファイル出力", &TForm1::FileSaveDXFExecute,
     &TForm1::FileSaveDXF},
    {"FileLoadTracePad", "TRACE/PAD読み込み", "TRACE/PADファイル読み込み",
     &TForm1::FileLoadTracePadExecute, &TForm1::FileLoadTracePad},
    {"FileSaveTracePad", "TRACE/PAD出力", "TRACE/PADファイル出力",
     &TForm1::FileSaveTracePadExecute, &TForm1::FileSaveTracePad},
    {"FileLoadDos", "Dos版読み込み", "Dos版の条件テーブルと基板データ読み込み",
     &TForm1::FileLoadDosExecute, &TForm1::FileLoadDos},
    {"FileRegistSym", "部品登録", "ｼﾝﾎﾞﾙの登録を行います", &TForm1::FileRegistSymExecute,
     &TForm1::FileRegistSym},
    {"FilePlaceSym", "部品配置", "ｼﾝﾎﾞﾙの配置を行います", &TForm1::FilePlaceSymExecute,
     &TForm1::FilePlaceSym},
    {"FileLayout", "レイアウト", "別ファイルを配置します", &TForm1::FileLayoutExecute,
     &TForm1::FileLayout},
    {"DefineDXFDefault", "ＤＸＦ変換条件", "ＤＸＦ変換条件", &TForm1::DefineDXFDefaultExecute,
     &TForm1::DefineDXFDefault},
};

} // namespace

void TForm1::CreateFileCommandActions() {
    for (const FileCommand& command : kFileCommands) {
        auto* action = new TAction(this);
        action->SetName(command.name);
        action->Caption = command.caption;
        action->Hint = command.hint;
        action->Category = "Conversion";
        action->SetTag(2);
        const auto execute = command.execute;
        action->OnExecute = [this, execute](TObject* sender) { (this->*execute)(sender); };
        action->SetActionList(ActionManager1);
        this->*command.action = action;
    }
}

std::string TForm1::CaptionText(const std::string& key, const std::string& fallback) const {
    const std::string text = VariableList1->GetValue(key);
    return text.empty() ? fallback : text;
}

void TForm1::ShowTableMessage(int number) {
    if (Messages)
        Messages->ShowMessage(number, platform::MB_OK);
}

std::string TForm1::GetCurrentUnit() const {
    return ComboBox1->ItemIndex() == 0 ? "Inch" : "mm";
}
