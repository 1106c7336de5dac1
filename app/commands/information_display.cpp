/*
 * Converts millimetre lengths for display and hands TForm3 the same ratio, so texts and window
 * agree.
 */
#include "app/commands/information_display.h"

#include "Utils/inch_factor.h"
#include "app/dialog_position.h"
#include "app/information_window.h"

double InformationDisplay::UnitRatio() const {
    return cutils::MillimetreFactor(context_.view.DisplayUnitIndex() == 0);
}

std::string InformationDisplay::DistanceText(double millimetres) const {
    // The ratio is millimetres per display unit: with inches shown, 25.39998628 mm gives 1.
    return services_.FormatedNumber(millimetres / UnitRatio());
}

void InformationDisplay::PrepareWindow(TForm3& window) const {
    window.LoadCaptions(context_.user.CaptionFile());
    window.move(DialogLeftPosition, DialogTopPosition);
    window.FDecimals = services_.DecimalPlaces();
    window.FDebugInfo = context_.settings.UseDebugToolbar;
    window.FUnitRatio = UnitRatio();
}
