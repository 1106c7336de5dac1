#include "platform/vcl/class_registry.h"

#include <map>

namespace {

std::map<std::string, TRegisteredClass>& registry() {
    static std::map<std::string, TRegisteredClass> classes;
    return classes;
}

} // namespace

void RegisterComponentClass(const std::string& page, const std::string& className,
                            TComponentFactory factory) {
    registry()[className] = TRegisteredClass{className, page, std::move(factory)};
}

const TRegisteredClass* FindComponentClass(const std::string& className) {
    const auto it = registry().find(className);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<TRegisteredClass> RegisteredClasses() {
    std::vector<TRegisteredClass> all;
    for (const auto& [name, entry] : registry())
        all.push_back(entry);
    return all;
}
