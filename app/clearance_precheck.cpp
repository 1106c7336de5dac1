#include "app/clearance_precheck.h"

#include "app/main_window.h"
#include "mware/clearance_check.h"
#include "mware/display_units.h"
#include "platform/user_services.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace {

constexpr int message_stop = 1017;
// The lines an information box holds; the log keeps them all.
constexpr std::size_t shown_lines = 30;

// A display-unit value in the main window's number format.
mware::clearance_number_format number_format(const TForm1& form) {
    const int decimals = form.decimalPlaces;
    return [decimals](double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return std::string(text);
    };
}

} // namespace

void ShowClearancePlacesAsText(TForm1& form, const std::vector<cutils::TNarrowInfomation>& places,
                               double tool_diameter_display) {
    const mware::clearance_number_format format = number_format(form);
    std::vector<cutils::TNarrowInfomation> listed(
        places.begin(), places.begin() + static_cast<std::ptrdiff_t>(
                                             std::min(places.size(), shown_lines)));
    std::string text = "Tool " + format(tool_diameter_display) + ": " +
                       std::to_string(places.size()) + " narrow places\n" +
                       mware::ClearanceLogText(listed, format);
    if (places.size() > listed.size())
        text += "...\n";
    platform::user_services().message_box(text, "clearance_check", platform::MB_OK);
}

bool ClearanceCheckBefore(TForm1& form, const std::vector<std::pair<long, long>>& layers,
                          double clearance_limit, double tool_diameter) {
    const int board = form.currentBoardHandle;
    const int layer = form.currentLayerHandle;
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [b, l] : layers)
        pairs.emplace_back(static_cast<int>(b), static_cast<int>(l));
    const double ratio = 1.0 / mware::display_unit_factor(form.DisplayUnitIndex());
    mware::TClearanceResults found;
    mware::CollectClearanceResults(form.CadBasis, pairs, clearance_limit, tool_diameter, ratio,
                                   found);
    bool go_on = true;
    if (!found.records.empty()) {
        form.currentBoardHandle = pairs.front().first;
        form.currentLayerHandle = pairs.front().second;
        if (form.ShowClearancePlaces)
            form.ShowClearancePlaces(found.records, tool_diameter * ratio);
        form.DataSaveToBackUp2(2);
        go_on = form.Messages->ShowMessage(message_stop, platform::MB_YESNO) != platform::IDYES;
        mware::WriteClearanceLog(found.records, number_format(form));
    }
    form.currentBoardHandle = board;
    form.currentLayerHandle = layer;
    form.DrawSelections(3, true);
    form.ForceRedraw();
    return go_on;
}
