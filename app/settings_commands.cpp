// The actions of the settings and list commands that work through the dialog library and the
// CAD dialogs.

#include "app/settings_commands.h"

#include "Usrvcl/artwork_picker.h"
#include "app/artwork_picker_editor.h"
#include "app/command_action.h"
#include "app/main_window.h"

namespace {

struct CommandEntry {
    const char* name;
    const char* caption;
    const char* hint;
    const char* category;
    void (*execute)(TForm1&);
};

const CommandEntry kCommands[] = {
    {"DefineGrid", "グリッド設定", "グリッド設定", "設定", DefineGridExecute},
    {"DefineSystem", "システム設定", "システム情報の設定を行います", "設定", DefineSystemExecute},
    {"DefineTextProperty", "文字属性設定", "文字属性の設定を行います", "設定",
     DefineTextPropertyExecute},
    {"DefineTextFont", "書体登録", "書体登録", "設定", DefineTextFontExecute},
    {"DefineOptimize", "最適化", "ﾃﾞｰﾀﾃｰﾌﾞﾙの最適化を行います", "設定", DefineOptimizeExecute},
    {"DefineSystemColor", "レイヤー色", "レイヤー色", "設定", DefineSystemColorExecute},
    {"DefineSP", "特殊点", "特殊点", "設定", DefineSPExecute},
    {"DefineApTables", "他ＣＡＤﾘｽﾄ読み込み", "他ＣＡＤﾘｽﾄ読み込み", "条件",
     DefineApTablesExecute},
    {"DefineGerberDefault", "フォト変換条件(&d)", "パラメータ設定", "変換条件",
     DefineGerberDefaultExecute},
    {"DefineDrillDefault", "ドリル変換条件", "ドリル変換条件", "変換条件", DefineDrillDefaultExecute},
};

} // namespace

void CreateSettingsCommands(TForm1& form) {
    for (const CommandEntry& command : kCommands) {
        TForm1* window = &form;
        void (*execute)(TForm1&) = command.execute;
        MakeCommandAction(form, command.name, command.caption, command.hint, command.category,
                          [window, execute](TObject*) { execute(*window); });
    }
    Usrvcl::SetArtworkPicker(PickArtworkInEditor);
}
