#include "mware/prop_pattern.h"

namespace mware {

int Prop_Pattern::Kind() const {
    static const struct {
        std::uint32_t bit;
        int kind;
    } kinds[] = {{psKindCircle, 1}, {psKindChain, 4}, {psKindPolygon, 5}, {psKindFlash, 2},
                 {psKindText, 7},   {psKindAux, 6},   {psKindOwnFlash, 3}};
    for (const auto& k : kinds) {
        if ((state & k.bit) != 0)
            return k.kind;
    }
    return 0;
}

} // namespace mware
