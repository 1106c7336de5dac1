// The HEADER section: every variable is a group 9 with its name followed by its value groups,
// all in the SECTION record. Known variables are converted by their type; others go to the
// trace.

#include "Utils/dxf_basis.h"
#include "Utils/dxf_reading.h"

#include <unordered_map>
#include <variant>

namespace cutils {

namespace {

// Tag types for variables that no plain member pointer can describe: the version, whose text
// becomes a number, and the numbered user variables, which live in arrays.
struct VersionCode {};
// The index is the number in the variable's name, 1 to 5, and is used unchanged as the array
// index, so the array has to reach index 5.
struct UserInt {
    int index;
};
struct UserReal {
    int index;
};
using HeaderField =
    std::variant<float Tdxfheader::*, std::int32_t Tdxfheader::*, bool Tdxfheader::*,
                 std::string Tdxfheader::*, TdxfPoint Tdxfheader::*, double Tdxfheader::*,
                 VersionCode, UserInt, UserReal>;

// The table is built on the first call and shared, unchanged, by later ones.
const std::unordered_map<std::string, HeaderField>& header_fields() {
    static const std::unordered_map<std::string, HeaderField> fields = [] {
        std::unordered_map<std::string, HeaderField> map;
// The macro makes both the key and the member pointer from one name, and the member's type selects
// the variant alternative and so the conversion. A member added to one of these lists is therefore
// read without further code here. emplace keeps the first entry if a name comes twice.
#define QX_DXF_FIELD_ENTRY(name) map.emplace("$" #name, &Tdxfheader::name);
        QX_DXF_HEADER_FLOATS(QX_DXF_FIELD_ENTRY)
        QX_DXF_HEADER_INTS(QX_DXF_FIELD_ENTRY)
        QX_DXF_HEADER_BOOLS(QX_DXF_FIELD_ENTRY)
        QX_DXF_HEADER_TEXTS(QX_DXF_FIELD_ENTRY)
        QX_DXF_HEADER_POINTS(QX_DXF_FIELD_ENTRY)
#undef QX_DXF_FIELD_ENTRY
        map.emplace("$ANGBASE", &Tdxfheader::ANGBASE);
        map.emplace("$ACADVER", VersionCode{});
        for (int i = 1; i <= 5; ++i) {
            map.emplace("$USERI" + std::to_string(i), UserInt{i});
            map.emplace("$USERR" + std::to_string(i), UserReal{i});
        }
        return map;
    }();
    return fields;
}

} // namespace

// The match is exact, and a text outside the table gives 0: "AC1015" gives 7, "AC1021" gives 0.
std::int32_t dxf_version_code(const std::string& text) {
    static const std::pair<const char*, std::int32_t> codes[] = {
        {"AC1006", 1}, {"AC1009", 2}, {"AC1012", 4}, {"AC1014", 5}, {"AC1015", 7}, {"AC1018", 11}};
    for (const auto& [name, code] : codes) {
        if (text == name)
            return code;
    }
    return 0;
}

bool Tdxf_basis::header_in(const TDXFGroupList& record, std::string& trace) {
    trace += "------------ HEADER -------------\n";
    const auto& fields = header_fields();
    // The name stays in force until the next group 9, so each value group is looked up under it.
    // An unknown variable with three value groups adds three trace lines, and groups ahead of the
    // first group 9 are traced too.
    std::string name;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const TDXFCodeValueInfo& pair = record[i];
        if (pair.code == 9) {
            name = pair.value;
            continue;
        }
        const auto found = fields.find(name);
        if (found == fields.end()) {
            trace += "Unknown HEADER code in (" + std::to_string(pair.line) + ") : " + name +
                     " : " + std::to_string(pair.code) + " / " + pair.value + "\n";
            continue;
        }
        Tdxfheader& h = header;
        const std::string& value = pair.value;
        // The branch is chosen at compile time from the alternative's type. Points have no test of
        // their own but take the final else, so a new alternative needs its branch before that.
        std::visit(
            [&](auto field) {
                using F = decltype(field);
                if constexpr (std::is_same_v<F, float Tdxfheader::*>)
                    h.*field = dxf_float(value);
                else if constexpr (std::is_same_v<F, std::int32_t Tdxfheader::*>)
                    h.*field = dxf_int(value);
                else if constexpr (std::is_same_v<F, bool Tdxfheader::*>)
                    h.*field = dxf_int(value) == 1;
                else if constexpr (std::is_same_v<F, std::string Tdxfheader::*>)
                    h.*field = value;
                else if constexpr (std::is_same_v<F, double Tdxfheader::*>)
                    h.*field = dxf_double(value);
                else if constexpr (std::is_same_v<F, VersionCode>)
                    h.ACADVER = dxf_version_code(value);
                else if constexpr (std::is_same_v<F, UserInt>)
                    h.USERI[static_cast<std::size_t>(field.index)] = dxf_int(value);
                else if constexpr (std::is_same_v<F, UserReal>)
                    h.USERR[static_cast<std::size_t>(field.index)] = dxf_float(value);
                else {
                    // A point: this value is x, the next group's y whatever its code, and a
                    // following group 30 its z.
                    TdxfPoint& point = h.*field;
                    // The coordinates are assigned directly, not through the setters, so the
                    // point's mask does not change.
                    point.x = dxf_double(value);
                    // i is the outer loop's counter, captured by reference; advancing it here
                    // keeps y and z from being looked up again as values of their own. For groups
                    // 9, 10, 20, 30 the visit starts at the 10 and ends with i on the 30. The test
                    // for code 30 keeps a two-coordinate point from swallowing the next variable's
                    // name, and z then keeps the value it had.
                    if (i + 1 < record.size()) {
                        point.y = dxf_double(record[++i].value);
                        if (i + 1 < record.size() && record[i + 1].code == 30)
                            point.z = dxf_double(record[++i].value);
                    }
                }
            },
            found->second);
    }
    // Unknown variables are only traced and do not make the reading fail.
    return true;
}

} // namespace cutils
