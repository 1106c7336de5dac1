#include "app/pointer_place.h"

#include <QCursor>

#include "platform/vcl/control.h"

bool PointerRestsOn(const TControl* control) {
    if (!control || !control->Visible())
        return false;
    const QPoint pointer = QCursor::pos();
    const TPoint origin = control->ClientToScreen({0, 0});
    return TRect(origin.X, origin.Y, origin.X + control->ClientWidth(),
                 origin.Y + control->ClientHeight())
        .Contains({pointer.x(), pointer.y()});
}
