#include <QImage>
#include <algorithm>

#include "app/main_window.h"
#include "app/plugin_presence.h"
#include "platform/file_io.h"
#include "platform/folders.h"

namespace {

template <class T> T* find_as(TComponent& owner, const std::string& name) {
    return name.empty() ? nullptr : dynamic_cast<T*>(owner.FindComponent(name));
}

// Calls use for every command of the plug-in section with that command number; false when
// there is none.
template <class Use>
bool for_each_command(std::vector<TCommandList>& lists, const std::string& section,
                      std::int32_t number, Use use) {
    bool matched = false;
    for (TCommandList& list : lists) {
        if (list.SectionName != section)
            continue;
        for (TCommandParams& command : list.Commands) {
            if (command.Number != number)
                continue;
            matched = true;
            use(command);
        }
    }
    return matched;
}

} // namespace

int TForm1::BuildAuxialCommandUI() {
    ControlBar1->SetVisible(false);

    // One action per command of every loaded plug-in, and of every plug-in that is not
    // installed (its commands then say so).
    for (TCommandList& list : CommandLists) {
        if (!list.Module && !PluginNotInstalled(InstallFolder, list))
            continue;
        for (TCommandParams& command : list.Commands) {
            if (FindComponent(command.ActionName))
                continue; // a second section of the same name: its commands stay without action
            auto* action = new TAction(this);
            action->Caption = command.Caption;
            action->Hint = command.Caption;
            action->SetName(command.ActionName);
            action->HelpKeyword = command.HelpKeyword;
            action->OnExecute = [this](TObject* s) { ActionForAuxialDllFunctionExecute(s); };
            action->SetTag(command.Tag);
            action->ImageIndex = -1;
            if (IsPlainFileName(command.Bitmap)) {
                const std::string bitmap =
                    platform::join_path(platform::join_path(InstallFolder, "cmd"), command.Bitmap);
                QImage image;
                if (platform::file_exists(bitmap) && image.load(QString::fromStdString(bitmap)) &&
                    !image.isNull()) {
                    const QRgb corner = image.pixel(0, image.height() - 1);
                    action->ImageIndex = ImageList1->AddMasked(
                        image, RGB(qRed(corner), qGreen(corner), qBlue(corner)));
                }
            }
            action->SetActionList(ActionManager1);
            command.Action = action;
        }
    }

    // Tool bars on the control bar.
    for (TToolBarList& record : ToolBarLists) {
        TToolBar* bar = find_as<TToolBar>(*this, record.Name);
        record.Created = nullptr;
        if (!bar) {
            bar = new TToolBar(this);
            bar->SetVisible(false);
            bar->SetName(record.Name);
            record.Created = bar;
        }
        bar->SetParent(ControlBar1);
        bar->SetTop(record.Header[1]);
        bar->SetLeft(record.Header[2]);
        bar->GradientVertical = true;
        bar->Flat = false;
        bar->Images = ImageList1;
        bar->SetCaption(record.Name);
        bar->SetHint(record.Name);
        bar->Wrapable = false;
        bar->SetWidth(23);
        int width = 23;
        for (TToolButtonParams& entry : record.Buttons) {
            auto* button = new TToolButton(this);
            button->SetParent(bar);
            int flags = entry.Number;
            if (entry.Name == "SEPARATOR") {
                width -= 14;
                button->SetStyle(tbsDivider);
                button->SetWidth(8);
            } else {
                const bool matched = for_each_command(CommandLists, entry.Name, entry.Number,
                                                      [&](TCommandParams& command) {
                                                          if (command.Action)
                                                              button->SetAction(command.Action);
                                                          button->SetShowHint(true);
                                                          flags = command.Param;
                                                      });
                if (!matched)
                    if (auto* action = find_as<TAction>(*this, entry.Name))
                        button->SetAction(action);
                if (button->Action() && (flags & 1)) {
                    button->SetStyle(tbsDropDown);
                    width += 16;
                }
            }
            entry.Button = button;
            bar->SetWidth(width);
            width += 23;
        }
        bar->AutoSize = true;
        bar->ArrangeButtons();
        bar->SetVisible(true);
    }
    ControlBar1->SetVisible(true);
    ControlBar1->AdjustSize();

    // Menus: new top-level menus go in front of the last two (help and the mode menu).
    int serial = 1;
    int created = 0;
    TMenuItem* const top = MainMenu1->Items();
    for (TMenuBarList& record : MenuBarLists) {
        TMenuItem* menu = find_as<TMenuItem>(*this, record.ComponentName);
        record.Created = nullptr;
        if (!menu) {
            menu = new TMenuItem(this);
            ++created;
            top->Insert(std::max(0, top->Count() - 2), menu);
            menu->SetCaption(record.Caption);
            if (!FindComponent(record.ComponentName))
                menu->SetName(record.ComponentName);
            menu->Hint = record.Caption;
            record.Created = menu;
        }
        TMenuItem* last_parent = nullptr;
        for (TMenuButtonParams& entry : record.Entries) {
            auto* item = new TMenuItem(this);
            entry.ItemName = "MenuItemSiriesName" + std::to_string(serial++);
            item->SetName(entry.ItemName);
            if (entry.Kind == "MENUITEM") {
                menu->Add(item);
                last_parent = item;
            } else if (entry.Kind == "MENUSUBITEM" && last_parent) {
                last_parent->Add(item);
            }
            // Any other kind, and a sub-item before any item, is attached nowhere.
            if (entry.Target == "SEPARATOR") {
                item->SetCaption("-");
            } else if (entry.Target == "MENUSUBITEM" || entry.Target.empty()) {
                item->SetCaption(entry.Caption);
            } else {
                const bool matched = for_each_command(
                    CommandLists, entry.Target, entry.Number, [&](TCommandParams& command) {
                        if (command.Action) {
                            command.Action->Caption = entry.Caption;
                            item->SetAction(command.Action);
                        }
                    });
                if (!matched)
                    if (auto* action = find_as<TAction>(*this, entry.Target))
                        item->SetAction(action);
            }
            entry.Item = item;
        }
    }
    return created;
}

int TForm1::UnloadAuxialCommands() {
    ControlBar1->SetVisible(false);
    for (TToolBarList& record : ToolBarLists) {
        for (TToolButtonParams& entry : record.Buttons)
            delete entry.Button;
        record.Buttons.clear();
    }
    for (TToolBarList& record : ToolBarLists)
        delete record.Created;
    ToolBarLists.clear();
    for (TMenuBarList& record : MenuBarLists)
        for (TMenuButtonParams& entry : record.Entries)
            delete entry.Item;
    for (TMenuBarList& record : MenuBarLists)
        delete record.Created;
    MenuBarLists.clear();
    // The images the build added, highest index first so that the others keep theirs.
    std::vector<int> images;
    for (TCommandList& list : CommandLists)
        for (TCommandParams& command : list.Commands)
            if (command.Action && command.Action->ImageIndex >= 0)
                images.push_back(command.Action->ImageIndex);
    std::sort(images.rbegin(), images.rend());
    for (const int index : images)
        if (index < ImageList1->Count())
            ImageList1->Delete(index);
    for (TCommandList& list : CommandLists) {
        for (TCommandParams& command : list.Commands) {
            if (!command.Action)
                continue;
            command.Action->OnExecute = nullptr;
            command.Action->SetActionList(nullptr);
            if (Loop->CurrentAction == command.Action)
                Loop->CurrentAction = nullptr;
            delete command.Action;
            command.Action = nullptr;
        }
    }
    CommandLists.clear(); // frees the plug-in modules after their actions are gone
    ControlBar1->SetVisible(true);
    ControlBar1->AdjustSize();
    return 0;
}

void TForm1::SetUIParts(int flags, bool on, bool visible) {
    const auto set = [visible, on](auto& thing) {
        if (visible)
            thing.SetVisible(on);
        else
            thing.SetEnabled(on);
    };
    if (flags & 1) {
        for (TMenuBarList& record : MenuBarLists)
            for (TMenuButtonParams& entry : record.Entries)
                if (entry.Item)
                    set(*entry.Item);
        for (TMenuItem* heading :
             {MenuFile, MenuEdit, MenuView, MenuInfo, MenuDefine, MenuToolCondition,
              MenuDefineLoadParam, MenuDefineMachine, MenuCutLen, MenuHelp, MenuAppChange})
            set(*heading);
        RightJustifyMenu();
    }
    if (flags & 2)
        set(*ControlBar1);
    if (flags & 4)
        for (TCustomComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
            set(*box);
    for (TToolBarList& record : ToolBarLists) {
        for (TToolButtonParams& entry : record.Buttons) {
            TAction* action = entry.Button ? entry.Button->Action() : nullptr;
            if (!action || action->Tag() < 0 || action->Tag() > 3)
                continue;
            if (!(flags & (8 << action->Tag())))
                continue;
            if (visible)
                action->Visible = on;
            else
                action->Enabled = on;
        }
    }
    MainMenu1->Changed();
}

void TForm1::SetUIPartsVisible(int& flags, bool& on) {
    SetUIParts(flags, on, true);
}

void TForm1::SetUIPartsEnabled(int& flags, bool& on) {
    SetUIParts(flags, on, false);
}

void TForm1::RightJustifyMenu() {
    // The position counts the items the menu bar shows.
    TMenuItem* const top = MainMenu1->Items();
    int shown = 0;
    for (int i = 0; i < top->Count(); ++i) {
        TMenuItem* item = top->Items(i);
        item->SetRightJustify(false);
        if (item->Visible() && shown++ == RightJustifyPosition)
            item->SetRightJustify(true);
    }
}
