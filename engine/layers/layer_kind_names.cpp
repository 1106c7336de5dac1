#include "engine/layers/layer_kind_names.h"

#include "engine/base/strings.h"

#include <string>

namespace {

struct kind_name_t {
    int32_t kind;
    const char* name;
};

constexpr kind_name_t kKindNames[] = {
    {-1, "unkown"},
    {0, "rtr-rtr"},
    {1, "rtr-tool_offset"},
    {2, "rtr-dimension"},
    {3, "rtr-drawing"},
    {4, "rtr-gerber"},
    {5, "rtr-drill_offset"},
    {6, "rtr-program"},
    {7, "rtr-check"},
    {100, "rtr-user"},
    {110, "rtr-system"},
    {1000, "gbr-top"},
    {1001, "gbr-internal"},
    {1002, "gbr-internal_nega"},
    {1003, "gbr-internal_posi"},
    {1004, "gbr-bottom"},
    {1005, "gbr-regist_top"},
    {1006, "gbr-regist_bottom"},
    {1007, "gbr-silk_top"},
    {1008, "gbr-silk_bottom"},
    {1009, "gbr-drill"},
    {1010, "gbr-outline"},
    {1011, "gbr-check_top"},
    {1012, "gbr-check_bottom"},
    {1013, "gbr-inhibit_top"},
    {1014, "gbr-inhibit_bottom"},
    {1015, "gbr-cutting"},
    {1016, "gbr-drawing_top"},
    {1017, "gbr-drawing_bottom"},
    {1018, "gbr-acryl_drill_top"},
    {1019, "gbr-acryl_drill_bottom"},
    {1020, "gbr-name_top"},
    {1021, "gbr-name_bottom"},
    {1022, "gbr-piece"},
    {1100, "gbr-user"},
    {1101, "gbr-user_top"},
    {1102, "gbr-user_bottom"},
};

} // namespace

const char* layer_kind_name(int32_t kind) {
    for (const kind_name_t& k : kKindNames)
        if (k.kind == kind)
            return k.name;
    return nullptr;
}

int32_t layer_kind_from_name(const char* name) {
    if (!name)
        return -1;
    for (const kind_name_t& k : kKindNames)
        if (str_cmp(k.name, name) == 0)
            return k.kind;
    return -1;
}

int32_t layer_kind_from_text(const char* text) {
    if (!text || str_icmp(text, "unkown") == 0)
        return -1;
    for (const char* prefix : {"", "gbr-", "rtr-"}) {
        const int32_t kind = layer_kind_from_name((std::string(prefix) + text).c_str());
        if (kind != -1)
            return kind;
    }
    return -1;
}
