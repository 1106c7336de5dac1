#include "platform/vcl/persistent.h"

#include "platform/vcl/strings.h"

void TPropList::AddString(std::string name, std::function<std::string()> get,
                          std::function<void(const std::string&)> set) {
    TPropInfo info;
    info.Name = std::move(name);
    info.Kind = TTypeKind::String;
    info.GetString = std::move(get);
    info.SetString = std::move(set);
    items_.push_back(std::move(info));
}

void TPropList::AddInteger(std::string name, std::function<long long()> get,
                           std::function<void(long long)> set) {
    TPropInfo info;
    info.Name = std::move(name);
    info.Kind = TTypeKind::Integer;
    info.GetInteger = std::move(get);
    info.SetInteger = std::move(set);
    items_.push_back(std::move(info));
}

void TPropList::AddObject(std::string name, std::function<TObject*()> get) {
    TPropInfo info;
    info.Name = std::move(name);
    info.Kind = TTypeKind::Object;
    info.GetObject = std::move(get);
    items_.push_back(std::move(info));
}

const TPropInfo* TPropList::Find(const std::string& name) const {
    for (const auto& item : items_)
        if (SameText(item.Name, name))
            return &item;
    return nullptr;
}

TPropList TPersistent::PublishedProperties() {
    TPropList list;
    PublishProperties(list);
    return list;
}

TPropInfo GetPropInfo(TPersistent& instance, const std::string& name) {
    const TPropList list = instance.PublishedProperties();
    const TPropInfo* info = list.Find(name);
    return info ? *info : TPropInfo{};
}
