#include "platform/vcl/ui_driver_hosting.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "platform/ui_driver/painted_items.h"
#include "platform/ui_driver/ui_driver.h"
#include "platform/vcl/action.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/control.h"
#include "platform/vcl/label.h"
#include "platform/vcl/tool_bar.h"

namespace {

QString class_name(const TControl& control) {
    const char* mangled = typeid(control).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
}

QFont font_of(TControl& control) {
    TCanvas canvas;
    canvas.Font().Assign(control.Font());
    return canvas.QtFont();
}

// The caption the control shows: its action's for action clients without one of their own.
QString caption_of(const TControl& control) {
    std::string caption = control.Caption();
    if (const auto* client = dynamic_cast<const TActionClient*>(&control);
        client && caption.empty() && client->Action())
        caption = client->Action()->Caption;
    return QString::fromStdString(caption);
}

std::vector<ui_driver::PaintedItem> painted_controls(const QWidget& widget) {
    std::vector<ui_driver::PaintedItem> items;
    TWinControl* parent = ControlOfHostWindow(&widget);
    if (!parent)
        return items;
    const int top = parent->ClientTop();
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        if (dynamic_cast<TWinControl*>(control))
            continue; // it has a window of its own
        ui_driver::PaintedItem item;
        item.name = QString::fromStdString(control->Name());
        item.class_name = class_name(*control);
        item.text = caption_of(*control);
        item.rect =
            QRect(control->Left(), control->Top() + top, control->Width(), control->Height());
        item.visible = control->Visible();
        item.enabled = control->Enabled();
        // A tool button's face shows its action's picture; its caption is the hint's.
        item.text_shown = !dynamic_cast<TToolButton*>(control);
        item.font = font_of(*control);
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

void StartUiDriverIfAsked() {
    if (!std::getenv(ui_driver::kDriverVariable))
        return;
    ui_driver::SetPaintedItemSource(painted_controls);
    ui_driver::StartIfAsked();
}
