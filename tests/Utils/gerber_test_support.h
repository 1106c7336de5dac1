#pragma once

// Reading Gerber text in memory and summarising what the conversion makes of it.

#include "Utils/gerber274x.h"
#include "Utils/inch_factor.h"

#include "platform/user_services.h"

#include <string>
#include <vector>

namespace gerber_test {

// The figures of every layer and the region pairs of one conversion.
struct Geometry {
    std::vector<cutils::TGeometricDatasComposite> layers;
    std::vector<cutils::TRegionPair> pairs;

    std::vector<const cutils::TComposite2Triple*> of_kind(int kind, bool filled) const {
        std::vector<const cutils::TComposite2Triple*> out;
        for (const auto& layer : layers)
            for (const auto& d : layer.figures)
                if (d.third.kind() == kind &&
                    (kind != cutils::TComposite2Prim::kChain || d.third.chain().filled == filled))
                    out.push_back(&d);
        return out;
    }
    std::size_t flashes() const { return of_kind(cutils::TComposite2Prim::kFlash, false).size(); }
    std::size_t chains() const { return of_kind(cutils::TComposite2Prim::kChain, false).size(); }
    std::size_t regions() const { return of_kind(cutils::TComposite2Prim::kChain, true).size(); }
};

// Reads the text (messages recorded by the given service) and converts it in millimetres
// unless the file says inch.
inline bool read_text(cutils::TGerber274x& set, const std::string& text,
                      const std::string& name = "test.gbr") {
    return set.LoadFromBytes(text, name);
}

inline Geometry convert(cutils::TGerber274x& set, bool pairs = true) {
    Geometry g;
    set.ConvertGData();
    set.BuildGeometry(cutils::MillimetreFactor(set.Param().inch), g.layers, g.pairs, pairs);
    return g;
}

inline Geometry read_and_convert(const std::string& text) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    cutils::TGerber274x set;
    read_text(set, text);
    return convert(set);
}

} // namespace gerber_test
