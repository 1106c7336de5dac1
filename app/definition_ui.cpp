#include <QImage>
#include <algorithm>

#include "app/mode_setup.h"

#include "app/plugin_presence.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/vcl/action.h"
#include "platform/vcl/action_list.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/control.h"
#include "platform/vcl/image_list.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/tool_bar.h"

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

int ModeSetup::BuildAuxialCommandUI() {
    TForm& window = window_->Window();
    TControlBar& control_bar = window_->ControlBar();
    TImageList& images = window_->Images();
    const std::string& install_folder = window_->InstallFolder();
    control_bar.SetVisible(false);

    // One action per command of every loaded plug-in, and of every plug-in that is not
    // installed (its commands then say so).
    for (TCommandList& list : CommandLists) {
        if (!list.Module && !PluginNotInstalled(PluginFolder, list))
            continue;
        for (TCommandParams& command : list.Commands) {
            if (window.FindComponent(command.ActionName))
                continue; // a second section of the same name: its commands stay without action
            auto* action = new TAction(&window);
            action->Caption = command.Caption;
            action->Hint = command.Caption;
            action->SetName(command.ActionName);
            action->HelpKeyword = command.HelpKeyword;
            action->OnExecute = [this](TObject* s) { ActionForAuxialDllFunctionExecute(s); };
            action->SetTag(command.Tag);
            action->ImageIndex = -1;
            if (IsPlainFileName(command.Bitmap)) {
                const std::string bitmap =
                    platform::join_path(platform::join_path(install_folder, "cmd"), command.Bitmap);
                QImage image;
                if (platform::file_exists(bitmap) && image.load(QString::fromStdString(bitmap)) &&
                    !image.isNull()) {
                    const QRgb corner = image.pixel(0, image.height() - 1);
                    action->ImageIndex =
                        images.AddMasked(image, RGB(qRed(corner), qGreen(corner), qBlue(corner)));
                }
            }
            action->SetActionList(&window_->ActionManager());
            command.Action = action;
        }
    }

    // Tool bars on the control bar.
    for (TToolBarList& record : ToolBarLists) {
        TToolBar* bar = find_as<TToolBar>(window, record.Name);
        record.Created = nullptr;
        if (!bar) {
            bar = new TToolBar(&window);
            bar->SetVisible(false);
            bar->SetName(record.Name);
            record.Created = bar;
        }
        bar->SetParent(&control_bar);
        bar->SetTop(record.Header[1]);
        bar->SetLeft(record.Header[2]);
        bar->GradientVertical = true;
        bar->Flat = false;
        bar->Images = &images;
        bar->SetCaption(record.Name);
        bar->SetHint(record.Name);
        bar->Wrapable = false;
        bar->SetWidth(23);
        int width = 23;
        for (TToolButtonParams& entry : record.Buttons) {
            auto* button = new TToolButton(&window);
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
                    if (auto* action = find_as<TAction>(window, entry.Name))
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
    control_bar.SetVisible(true);
    control_bar.AdjustSize();

    // Menus: new top-level menus go in front of the last two (help and the mode menu).
    int serial = 1;
    int created = 0;
    TMenuItem* const top = window_->MainMenu().Items();
    for (TMenuBarList& record : MenuBarLists) {
        TMenuItem* menu = find_as<TMenuItem>(window, record.ComponentName);
        record.Created = nullptr;
        if (!menu) {
            menu = new TMenuItem(&window);
            ++created;
            top->Insert(std::max(0, top->Count() - 2), menu);
            menu->SetCaption(record.Caption);
            if (!window.FindComponent(record.ComponentName))
                menu->SetName(record.ComponentName);
            menu->Hint = record.Caption;
            record.Created = menu;
        }
        TMenuItem* last_parent = nullptr;
        for (TMenuButtonParams& entry : record.Entries) {
            auto* item = new TMenuItem(&window);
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
                    if (auto* action = find_as<TAction>(window, entry.Target))
                        item->SetAction(action);
            }
            entry.Item = item;
        }
    }
    return created;
}

int ModeSetup::UnloadAuxialCommands() {
    TControlBar& control_bar = window_->ControlBar();
    TImageList& image_list = window_->Images();
    control_bar.SetVisible(false);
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
        if (index < image_list.Count())
            image_list.Delete(index);
    for (TCommandList& list : CommandLists) {
        for (TCommandParams& command : list.Commands) {
            if (!command.Action)
                continue;
            command.Action->OnExecute = nullptr;
            command.Action->SetActionList(nullptr);
            if (window_->CurrentAction() == command.Action)
                window_->ForgetCurrentAction();
            delete command.Action;
            command.Action = nullptr;
        }
    }
    CommandLists.clear(); // frees the plug-in modules after their actions are gone
    control_bar.SetVisible(true);
    control_bar.AdjustSize();
    return 0;
}

void ModeSetup::SetUIParts(int flags, bool on, bool visible) {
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
        for (TMenuItem* heading : window_->FixedMenus())
            set(*heading);
        RightJustifyMenu();
    }
    if (flags & 2)
        set(window_->ControlBar());
    if (flags & 4)
        for (TCustomComboBox* box : window_->ToolBarBoxes())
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
    window_->MainMenu().Changed();
}

void ModeSetup::SetUIPartsVisible(int& flags, bool& on) {
    SetUIParts(flags, on, true);
}

void ModeSetup::SetUIPartsEnabled(int& flags, bool& on) {
    SetUIParts(flags, on, false);
}

void ModeSetup::RightJustifyMenu() {
    // The position counts the items the menu bar shows.
    TMenuItem* const top = window_->MainMenu().Items();
    int shown = 0;
    for (int i = 0; i < top->Count(); ++i) {
        TMenuItem* item = top->Items(i);
        item->SetRightJustify(false);
        if (item->Visible() && shown++ == RightJustifyPosition)
            item->SetRightJustify(true);
    }
}
