// Caption files: the input is the file, read onto a form with a caption, two captioned controls,
// one inside the other, a list control and a variable list, the way each dialog reads its
// section. What was read is written as a caption file, read onto a fresh form and written
// again: both written files must be the same.

#include "Usrvcl/Usrvars.h"

#include "platform/vcl/control.h"
#include "platform/vcl/exceptions.h"

#include "fuzz/round_trip.h"

#include <memory>

namespace {

class CaptionedControl : public TControl {
public:
    using TControl::TControl;
    TStrings items;
    void PublishProperties(TPropList& list) override {
        TControl::PublishProperties(list);
        list.AddString(
            "Caption", [this] { return Caption(); },
            [this](const std::string& v) { SetCaption(v); });
        list.AddObject("Items", [this] { return &items; });
    }
};

struct Form {
    CaptionedControl form{nullptr};
    Usrvcl::TVariableLoader* loader;
    Usrvcl::TVariableList* list;

    Form() {
        form.SetName("Form1");
        loader = new Usrvcl::TVariableLoader(&form);
        loader->SetName("VariableLoader1");
        auto* button = new CaptionedControl(&form);
        button->SetName("OKBtn");
        auto* panel = new CaptionedControl(&form);
        panel->SetName("Panel1");
        auto* inner = new CaptionedControl(panel);
        inner->SetName("Label1");
        list = new Usrvcl::TVariableList(&form);
        list->SetName("VariableList1");
    }
};

bool read(const std::string& path, const std::unique_ptr<Form>& form) {
    try {
        form->loader->LoadFromFile(path);
        return true;
    } catch (const Exception&) {
        return false; // a line that names no property or has no "=": refused with its text
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.txt");
    auto first = std::make_unique<Form>();
    if (!read(path, first))
        return 0;
    fuzz::check_round_trip(
        ".txt", [] { return std::make_unique<Form>(); }, read,
        [](const std::unique_ptr<Form>& form, const std::string& file) {
            try {
                form->loader->SaveToFile(file, false);
                return true;
            } catch (const Exception&) {
                return false;
            }
        },
        [](std::unique_ptr<Form>&) {}, first);
    return 0;
}
