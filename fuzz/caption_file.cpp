// Caption files: the input is the file, read onto a form with a caption, two captioned controls,
// one inside the other, a list control and a variable list, the way each dialog reads its
// section. What was read is written as a caption file, read onto a fresh form and written
// again: both written files must be the same, apart from the time each was written.

#include "Usrvcl/Usrvars.h"

#include "platform/vcl/control.h"
#include "platform/vcl/exceptions.h"

#include "fuzz/round_trip.h"

#include <fstream>
#include <memory>
#include <string>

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

// Writes the form as a caption file. The writer stamps the file with the time of writing
// ("# Created on ..." in its head): two writes a clock second apart differ there and nowhere
// else, so the stamp is left without its time, and written files compare equal whenever the
// texts read back are the same.
bool write(const std::unique_ptr<Form>& form, const std::string& file) {
    try {
        form->loader->SaveToFile(file, false);
    } catch (const Exception&) {
        return false;
    }
    const std::string stamp = "# Created on ";
    std::string text = fuzz::file_text(file);
    const std::size_t at = text.find(stamp); // the head comes before every written line
    if (at == std::string::npos)
        return true;
    const std::size_t end = text.find_first_of("\r\n", at);
    text.erase(at + stamp.size(), end == std::string::npos ? end : end - at - stamp.size());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::input_file(data, size, "input.txt");
    auto first = std::make_unique<Form>();
    if (!read(path, first))
        return 0;
    fuzz::check_round_trip(
        ".txt", [] { return std::make_unique<Form>(); }, read, write,
        [](std::unique_ptr<Form>&) {}, first);
    return 0;
}
