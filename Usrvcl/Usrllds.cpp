/*
 * Turns a form's client size and the bounds of its named controls into text lines and applies such
 * lines back to a form. Saving puts the size line first, so on loading the form is resized before
 * any control gets its bounds, and those bounds override what the resize moved. The stream
 * functions wrap the string ones, and a TLayoutLoader applies them to its owner, doing nothing
 * when that owner is not a form.
 */
#include "Usrvcl/Usrllds.h"

#include <sstream>

#include "platform/vcl/class_registry.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/streams.h"

namespace Usrvcl {

namespace {

[[noreturn]] void read_error() {
    throw EReadError("LoadLayoutFromStrings");
}

// Names must match exactly, case included. The null result makes ApplyLine skip the line.
TControl* FindOwnedControl(TForm& form, const std::string& name) {
    for (int i = 0; i < form.ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(form.Components(i));
        if (control && control->Name() == name)
            return control;
    }
    return nullptr;
}

void ApplyLine(TForm& form, const std::string& line) {
    if (line.empty())
        throw EListError("String index out of range");
    std::istringstream in(line[0] == '.' ? line.substr(1) : line);
    if (line[0] == '.') {
        int width = 0, height = 0;
        if (!(in >> width >> height))
            read_error();
        // Each call passes the current value of the other dimension, so the second keeps whatever
        // width the form took from the first.
        form.SetClientSize(width, form.ClientHeight());
        form.SetClientSize(form.ClientWidth(), height);
        return;
    }
    std::string name;
    int left = 0, top = 0, width = 0, height = 0;
    if (!(in >> name >> left >> top >> width >> height))
        read_error();
    // "OKBtn 8 310 80 21" becomes the rectangle 8, 310, 88, 331, since the text holds a width and
    // height but the call takes right and bottom.
    if (TControl* control = FindOwnedControl(form, name))
        control->SetBoundsRect({left, top, left + width, top + height});
}

} // namespace

void Usrllds::SaveLayoutToStrings(TForm* form, TStrings& lines) {
    TStrings layout;
    layout.Add("." + std::to_string(form->ClientWidth()) + " " +
               std::to_string(form->ClientHeight()));
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* c = dynamic_cast<TControl*>(form->Components(i));
        // A line without a name could not be read back: its first number would be taken as the
        // name and the height would be missing.
        if (!c || c->Name().empty())
            continue;
        layout.Add(c->Name() + " " + std::to_string(c->Left()) + " " + std::to_string(c->Top()) +
                   " " + std::to_string(c->Width()) + " " + std::to_string(c->Height()));
    }
    lines.Assign(layout);
}

void Usrllds::SaveLayoutToStream(TForm* form, TStream& stream) {
    TStrings lines;
    SaveLayoutToStrings(form, lines);
    lines.SaveToStream(stream);
}

void Usrllds::LoadLayoutFromStrings(TForm* form, const TStrings& lines) {
    for (const std::string& line : lines.Lines())
        ApplyLine(*form, line);
}

void Usrllds::LoadLayoutFromStream(TForm* form, TStream& stream) {
    TStrings lines;
    lines.LoadFromStream(stream);
    LoadLayoutFromStrings(form, lines);
}

void Usrllds::Register() {
    RegisterComponent<TLayoutLoader>("User", "TLayoutLoader");
}

void TLayoutLoader::Loaded() {
    if (auto* form = dynamic_cast<TForm*>(Owner()))
        Usrllds::SaveLayoutToStrings(form, initial_);
}

void TLayoutLoader::LoadLayoutFromStrings(const TStrings& lines) {
    if (auto* form = dynamic_cast<TForm*>(Owner()))
        Usrllds::LoadLayoutFromStrings(form, lines);
}

// Only the second layout is published; the initial one is captured anew in Loaded.
void TLayoutLoader::PublishProperties(TPropList& list) {
    TComponent::PublishProperties(list);
    list.AddObject("Layout", [this] { return &layout_; });
}

} // namespace Usrvcl
