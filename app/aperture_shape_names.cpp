#include "app/aperture_shape_names.h"

#include "Utils/aperture.h"
#include "platform/interface_language.h"

namespace aperture_shapes {

namespace {

struct ShapeName {
    int kind;
    platform::UiText text;
};

// The Gerber names of the shapes, as the English grids have always shown them.
constexpr ShapeName kShapeNames[] = {
    {cutils::apCircle, {"CIRCLE", "円"}},   {cutils::apRectangle, {"RECTANGLE", "矩形"}},
    {cutils::apOblong, {"OBLONG", "長円"}}, {cutils::apPolygon, {"POLYGON", "多角形"}},
    {cutils::apMacro, {"MACRO", "マクロ"}}, {cutils::apNone, {"NOTHING", "なし"}},
};

const ShapeName& EntryOf(int kind) {
    for (const ShapeName& entry : kShapeNames)
        if (entry.kind == kind)
            return entry;
    return kShapeNames[std::size(kShapeNames) - 1]; // the entry of apNone
}

} // namespace

std::string NameOf(int kind) {
    return EntryOf(kind).text.shown();
}

int KindOf(const std::string& name) {
    for (const ShapeName& entry : kShapeNames)
        if (name == entry.text.english || name == entry.text.japanese)
            return entry.kind;
    return cutils::apNone;
}

const std::vector<int>& Choosable() {
    static const std::vector<int> kinds = {cutils::apCircle, cutils::apRectangle, cutils::apOblong,
                                           cutils::apPolygon};
    return kinds;
}

std::vector<std::string> ChoosableNames() {
    std::vector<std::string> names;
    for (const int kind : Choosable())
        names.push_back(NameOf(kind));
    return names;
}

std::string AddRowText() {
    return platform::in_user_language("Add", "追加");
}

std::string DeleteRowText() {
    return platform::in_user_language("Delete", "削除");
}

} // namespace aperture_shapes
