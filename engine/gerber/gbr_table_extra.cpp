#include "engine/gerber/gbr_table_extra.h"

#include "engine/base/status.h"
#include "engine/gerber_format/gbr_fields.h"

#include <vector>

namespace {

// The word written at each place of the text.
constexpr int32_t kOrder[8] = {2, 4, 3, 5, 0, 1, 6, 7};

} // namespace

int32_t gbr_table_extra_init(gbr_table_extra_t* extra) {
    if (!extra)
        return err_raise(ST_BAD_ARG);
    *extra = gbr_table_extra_t{{1, 42, 0, 1, 1, 1, 0, 0}};
    return ST_OK;
}

std::string gbr_table_extra_text(const gbr_table_extra_t* extra) {
    if (!extra) {
        err_raise(ST_BAD_ARG);
        return std::string();
    }
    std::string text;
    for (int32_t place = 0; place < 8; ++place)
        text += (place ? "," : "") + std::to_string(extra->words[kOrder[place]]);
    return text;
}

int32_t gbr_table_extra_parse(gbr_table_extra_t* extra, const char* text) {
    if (!extra)
        return err_raise(ST_BAD_ARG);
    const std::vector<std::string> items = gbr_split_items(text, ',');
    for (size_t place = 0; place < 8 && place < items.size(); ++place)
        // An unreadable number keeps its value.
        (void)gbr_parse_int(items[place].c_str(), &extra->words[kOrder[place]]);
    return ST_OK;
}
