#pragma once

// Where the pointer rests, for keys that belong to the control under it rather than to the
// focused one.

class TControl;

// Whether the pointer lies inside the control's client area, by its screen position; a control
// that is missing or hidden holds no pointer.
bool PointerRestsOn(const TControl* control);
