#pragma once

// The smallest pieces of a DXF drawing: a point of a record, and one group (code line and value
// line) of the file with the records and sections built from groups.

#include <cstdint>
#include <string>
#include <vector>

namespace cutils {

// A point of a DXF record. `mask` tells which coordinates were set through the setters (1 x,
// 2 y, 4 z), so a reading can tell a coordinate the file gave from a default.
struct TdxfPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 1.0;
    std::int32_t mask = 0;

    TdxfPoint() = default;
    // A point of the plane with all three coordinates marked (the bulge computation).
    TdxfPoint(double x_, double y_) : x(x_), y(y_), z(0.0), mask(7) {}
    // A point with x and y marked and z 0 unmarked: what the builders, the insert expansion
    // and the conversion store.
    static TdxfPoint planar(double x_, double y_) {
        TdxfPoint point(x_, y_);
        point.mask = 3;
        return point;
    }

    void set_x(double value) {
        x = value;
        mask |= 1;
    }
    void set_y(double value) {
        y = value;
        mask |= 2;
    }
    void set_z(double value) {
        z = value;
        mask |= 4;
    }
    bool has_x() const { return (mask & 1) != 0; }
};

// One group of the file: the group code and the value line, with the value line's number
// counted from 1.
struct TDXFCodeValueInfo {
    std::int32_t line = 0;
    std::int32_t code = 0;
    std::string value;
};

// A record: the groups from one code-0 group up to the next.
using TDXFGroupList = std::vector<TDXFCodeValueInfo>;
// A section as its readers receive it.
using TDXFRecordList = std::vector<TDXFGroupList>;

} // namespace cutils
