#pragma once

// Creating a component from its class, as the main window does for the hint window of the
// application's current hint-window class.

#include "platform/vcl/class_registry.h"
#include "platform/vcl/component.h"

namespace Usrvcl::Pasutils {

// A new component of the class, owned by owner.
inline TComponent* CreateComponent(const TRegisteredClass& componentClass, TComponent* owner) {
    return componentClass.Create(owner);
}

} // namespace Usrvcl::Pasutils
