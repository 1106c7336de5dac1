#pragma once

// Objects with published properties. The class library found a component's properties by
// name through its type information; here each class lists its published properties in
// PublishProperties, base class first, so that loaders (captions, layouts) can read and write
// them by name in the same order.

#include <functional>
#include <string>
#include <vector>

#include "platform/vcl/types.h"

enum class TTypeKind { String, Integer, Object };

struct TPropInfo {
    std::string Name;
    TTypeKind Kind = TTypeKind::String;
    std::function<std::string()> GetString;
    std::function<void(const std::string&)> SetString;
    std::function<long long()> GetInteger;
    std::function<void(long long)> SetInteger;
    std::function<TObject*()> GetObject;
};

class TPropList {
public:
    void AddString(std::string name, std::function<std::string()> get,
                   std::function<void(const std::string&)> set);
    void AddInteger(std::string name, std::function<long long()> get,
                    std::function<void(long long)> set);
    void AddObject(std::string name, std::function<TObject*()> get);

    const std::vector<TPropInfo>& Items() const { return items_; }
    // The property of that name, compared without regard to letter case; null when absent.
    const TPropInfo* Find(const std::string& name) const;

private:
    std::vector<TPropInfo> items_;
};

class TPersistent : public TObject {
public:
    // Adds this class's published properties, after those of its base.
    virtual void PublishProperties(TPropList& /*list*/) {}

    TPropList PublishedProperties();
};

// The published property of that name (any letter case), or a property of no kind when the
// object publishes none: Name is then empty.
TPropInfo GetPropInfo(TPersistent& instance, const std::string& name);
