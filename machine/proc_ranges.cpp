#include "machine/proc_ranges.h"

#include "machine/proc_section.h"
#include "mware/exact_number_text.h"
#include "mware/settings_fields.h"
#include "platform/system_info.h"

namespace machine {

namespace {

struct TProcRange {
    const char* key;
    double TProcSection::*member;
    double low, high;
    const char* unit;
    const char* unit_japanese;
};

// A step of a hundredth of a micrometre to a tenth of a millimetre covers every machine of
// the line; axes more than ten degrees from square are a broken machine or a broken value.
const TProcRange kRanges[] = {
    {"XYResolt", &TProcSection::XResolt, 1e-5, 0.1, "mm per step", "mm/ステップ"},
    {"XYResolt", &TProcSection::YResolt, 1e-5, 0.1, "mm per step", "mm/ステップ"},
    {"ZResolt", &TProcSection::ZResolt, 1e-5, 0.1, "mm per step", "mm/ステップ"},
    {"OriginCross", &TProcSection::OriginCross, 80, 100, "degrees", "度"},
};

std::string refusal(const TProcRange& range, double value) {
    const std::string v = mware::exact_number_text(value);
    const std::string low = mware::exact_number_text(range.low);
    const std::string high = mware::exact_number_text(range.high);
    if (platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE)
        return v + " は範囲 " + low + " から " + high + " (" + range.unit_japanese +
               ") の外にあります。この設定ファイルは使いません。";
    return v + " lies outside the range " + low + " to " + high + " (" + range.unit +
           "); the settings file is not used.";
}

} // namespace

void CheckProcRanges(const std::string& path, const TProcSection& proc) {
    for (const TProcRange& range : kRanges) {
        const double value = proc.*range.member;
        if (!(value >= range.low && value <= range.high))
            throw mware::FieldReader(path, kProcSection, range.key).located(refusal(range, value));
    }
}

} // namespace machine
