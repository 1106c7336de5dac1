#pragma once

// Components: objects with an owner that destroys them, a name unique among the owner's
// components, and a Tag. A component owns the components created with it as owner and frees
// them, last created first, when it is destroyed.

#include <string>
#include <vector>

#include "platform/vcl/persistent.h"

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;
    // The owned component of that name, without regard to letter case; null when none.
    TComponent* FindComponent(const std::string& name) const;

    const std::string& Name() const { return name_; }
    // A name taken by another component of the same owner raises EComponentError
    // ("A component named X already exists").
    void SetName(const std::string& name);
    long long Tag() const { return tag_; }
    void SetTag(long long tag) { tag_ = tag; }

    // Called when the owner has finished reading its stored state (the form's design): the
    // component then sees its final properties. Forms call it through NotifyLoaded.
    virtual void Loaded() {}
    // Loaded for this component and every component it owns, depth first.
    void NotifyLoaded();

    void PublishProperties(TPropList& list) override;

protected:
    enum TOperation { opInsert, opRemove };
    // Tells the owner that one of its components arrived or is going away (its own part is
    // already gone when it goes; only its address may be compared).
    virtual void Notification(TComponent* /*component*/, TOperation /*operation*/) {}
    // Called after the name changed.
    virtual void NameChanged() {}

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::string name_;
    long long tag_ = 0;
    bool destroying_ = false;
};
