#include "app/loaded_figures.h"

#include "Utils/message_format.h"
#include "app/commands/command_context.h"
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

void ShowNoFigureMessage(const CommandUser& user, const std::string& path) {
    std::string text = user.MessageOf(message_no_figure);
    if (text.empty())
        text = "%s draws no figure.";
    platform::user_services().message_box(mware::FormatMessageText(text, {path}), "Error",
                                          platform::MB_OK | platform::MB_ICONERROR);
}
