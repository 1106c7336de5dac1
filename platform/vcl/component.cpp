#include "platform/vcl/component.h"

#include "platform/vcl/exceptions.h"
#include "platform/vcl/strings.h"

TComponent::TComponent(TComponent* owner) {
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent() {
    destroying_ = true;
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        last->owner_ = nullptr;
        delete last;
    }
    if (owner_)
        owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[static_cast<std::size_t>(index)];
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty())
        return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name))
            return c;
    return nullptr;
}

void TComponent::SetName(const std::string& name) {
    if (name == name_)
        return;
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw EComponentError("A component named " + name + " already exists");
    }
    name_ = name;
    NameChanged();
}

void TComponent::NotifyLoaded() {
    for (TComponent* c : components_)
        c->NotifyLoaded();
    Loaded();
}

void TComponent::PublishProperties(TPropList& list) {
    list.AddString(
        "Name", [this] { return name_; }, [this](const std::string& v) { SetName(v); });
    list.AddInteger(
        "Tag", [this] { return tag_; }, [this](long long v) { tag_ = v; });
}

void TComponent::InsertComponent(TComponent* component) {
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component) {
    if (destroying_)
        return;
    Notification(component, opRemove);
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (*it == component) {
            components_.erase(it);
            break;
        }
    }
    component->owner_ = nullptr;
}
