#pragma once

// Record members that one group code fills each. A table of code and member per record kind
// takes the place of a switch per kind; the groups a table does not cover (points, lists of
// points, values with conditions) stay with the reader's own rule.

#include "Utils/dxf_groups.h"
#include "Utils/dxf_reading.h"

#include <functional>
#include <list>
#include <string>
#include <type_traits>
#include <vector>

namespace cutils {

// Flags: "0" is false and any other text true, or only "1" true.
inline bool dxf_not_zero(const std::string& value) {
    return value != "0";
}
inline bool dxf_is_one(const std::string& value) {
    return value == "1";
}
// Texts gathered into a list.
inline std::string dxf_text(const std::string& value) {
    return value;
}

template <class Record> class TdxfField {
public:
    // The group's text as it stands. Members may belong to a base of the record.
    template <class Owner>
    TdxfField(int code, std::string Owner::*member)
        : code_(code), store_([member](Record& r, const std::string& v) { r.*member = v; }) {
        static_assert(std::is_base_of<Owner, Record>::value, "a member of the record");
    }
    // The value `read` makes of the text; appended when the member is a list.
    template <class Owner, class Member, class Value>
    TdxfField(int code, Member Owner::*member, Value (*read)(const std::string&))
        : code_(code),
          store_([member, read](Record& r, const std::string& v) { put(r.*member, read(v)); }) {
        static_assert(std::is_base_of<Owner, Record>::value, "a member of the record");
    }

    int code() const { return code_; }
    void store(Record& record, const std::string& value) const { store_(record, value); }

private:
    template <class Member, class Value> static void put(Member& member, Value value) {
        member = value;
    }
    template <class Item, class Value> static void put(std::list<Item>& member, Value value) {
        member.push_back(value);
    }
    template <class Item, class Value> static void put(std::vector<Item>& member, Value value) {
        member.push_back(value);
    }

    int code_;
    std::function<void(Record&, const std::string&)> store_;
};

template <class Record> using TdxfFields = std::vector<TdxfField<Record>>;

// Stores the group through the field of its code; false when the table has no such field.
template <class Record>
bool store_field(const TdxfFields<Record>& fields, Record& record, const TDXFCodeValueInfo& group) {
    for (const TdxfField<Record>& field : fields) {
        if (field.code() == group.code) {
            field.store(record, group.value);
            return true;
        }
    }
    return false;
}

} // namespace cutils
