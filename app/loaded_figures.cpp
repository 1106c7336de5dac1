#include "app/loaded_figures.h"

#include "Utils/message_format.h"
#include "app/main_window.h"
#include "platform/user_services.h"

namespace {

constexpr int message_no_figure = 1097;

} // namespace

bool HoldsFigures(const std::vector<cutils::TGeometricDatasComposite>& layers) {
    for (const cutils::TGeometricDatasComposite& layer : layers)
        if (!layer.figures.empty())
            return true;
    return false;
}

void ShowNoFigureMessage(const TForm1& form, const std::string& path) {
    const std::string text = form.Messages ? form.Messages->GetMessage(message_no_figure)
                                           : std::string("%s draws no figure.");
    platform::user_services().message_box(mware::FormatMessageText(text, {path}), "Error",
                                          platform::MB_OK | platform::MB_ICONERROR);
}
