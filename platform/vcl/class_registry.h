#pragma once

// Component classes known by name: each unit's Register puts its published classes on a
// palette page, and a component can then be created from its class name.

#include <functional>
#include <string>
#include <vector>

class TComponent;

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

struct TRegisteredClass {
    std::string ClassName;
    std::string Page;
    TComponentFactory Create;
};

// Registers (or re-registers) a class under its name on a palette page.
void RegisterComponentClass(const std::string& page, const std::string& className,
                            TComponentFactory factory);
// The class of that name (exact), or null.
const TRegisteredClass* FindComponentClass(const std::string& className);
std::vector<TRegisteredClass> RegisteredClasses();

template <typename T> void RegisterComponent(const std::string& page, const std::string& name) {
    RegisterComponentClass(page, name, [](TComponent* owner) { return new T(owner); });
}
