#pragma once

// Models, figures and a database stand-in shared by the tests of the CAD records and the
// document file.

#include "mware/cad_kinds.h"
#include "mware/db_cad2.h"
#include "mware/document_models.h"

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/rect2.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace mware_test {

namespace geo = usrcl::geometric;
using figure = mware::db_cad2::figure_type;
using pattern = mware::db_cad2::pattern_type;
using layer = mware::db_cad2::layer_type;
using board = mware::db_cad2::board_type;
using pen = mware::db_cad2::pen_type;
using point = geo::point2<double>;

inline figure circle_figure(double x, double y, double r, bool filled = true) {
    return figure(geo::circle2<double>(point(x, y), r, filled, false));
}

// Vertices step by (1, 0.5). Even ones have radius 0 and odd ones 0.5, so two or more vertices mix
// both sorts. Vertex 1 is (1, 0.5) with radius 0.5 and angles 0.25 to 1.25.
inline figure chain_figure(int vertices, bool closed = false) {
    figure::polyarc_type::arcs_type arcs;
    for (int i = 0; i < vertices; ++i) {
        const double radius = i % 2 == 0 ? 0.0 : 0.5;
        arcs.push_back(geo::arc2<double>(point(i, i * 0.5), radius, 0.25 * i, 0.25 * i + 1.0));
    }
    figure::polyarc_type chain;
    chain.assign(arcs, closed, closed, false);
    return figure(chain);
}

inline figure flash_figure(double x, double y, double angle) {
    return figure(figure::flush_type(point(x, y), angle, false));
}

// The codec leaves patterns of this kind out when writing, so a model holding one reads back with
// fewer patterns.
inline figure aux_figure() {
    return figure(figure::aux_type(boost::any(42), point(1, 1)));
}

inline mware::Prop_Pattern pattern_prop(std::uint32_t id, std::uint32_t kind_bit) {
    mware::Prop_Pattern p;
    p.SetId(id);
    p.SetKind(kind_bit);
    return p;
}

// The model of the worked example of the document format: one board "B" with one layer "L"
// holding one circle drawn with the board's one circular pen.
inline mware::db_cad2 worked_example_model() {
    // The damaged-model test overwrites fields at fixed byte offsets in this model's stored form.
    // Another figure kind, or a second pattern or layer, would move those fields.
    mware::db_cad2 model;
    board b;
    b.prop() = mware::Prop_Board("B");
    mware::Prop_Layer lp("L");
    lp.pattern_count = 1;
    b.prop().layer_props.push_back(lp);
    mware::patterns_type patterns;
    patterns.push_back(
        pattern(circle_figure(1.0, 2.0, 0.5), 0, pattern_prop(1, mware::psKindCircle)));
    // The same property record goes to the board's list and to the layer, so the two lists match
    // by position.
    b.layers().push_back(layer(patterns, 0, false, lp));
    b.pens().push_back(pen(geo::circle2<double>(point(0, 0), 0.1, true, false), mware::Prop_Pen()));
    model.boards().push_back(b);
    return model;
}

// Two boards with layers of several kinds, patterns of every figure kind with and without pen,
// pens of every shape, apertures and a macro.
inline mware::db_cad2 rich_model() {
    mware::db_cad2 model;
    for (int k = 0; k < 2; ++k) {
        board b;
        b.prop() = mware::Prop_Board(k == 0 ? "Artwork" : "Process");
        b.prop().handle = k + 1;
        b.prop().board_type = k == 0 ? 0 : mware::tbProcsCont;
        b.prop().apertures.resize(3);
        b.prop().apertures[0].kind = cutils::apCircle;
        b.prop().apertures[0].size1 = 0.2;
        b.prop().macro_apertures.push_back(cutils::TGBMacroAperture("M"));
        // Patterns below name these pens by position: 0 circle, 1 rectangle, 2 closed chain. The
        // pen-index test relies on 2 being the last valid index, so a fourth pen would make its
        // refused index 3 readable.
        b.pens().push_back(pen(geo::circle2<double>(point(0, 0), 0.1, true, false), {}));
        // Two unlike values of opposite sign show up a reader that swaps the reserved fields or
        // loses a sign.
        b.pens().push_back(pen(geo::rect2<double>(-0.2, -0.1, 0.2, 0.1), {7, -7}));
        b.pens().push_back(pen(chain_figure(4, true), {}));
        // The kind also gives the layer its name, handle, extra integer and flag. Kind 4 makes
        // "layer 4" with the flag set, since 4 is even; the codec tests look for these values.
        const mware::TCadLayerType kinds[] = {mware::tcUser, mware::tcProcsTop, 4};
        for (const mware::TCadLayerType kind : kinds) {
            mware::Prop_Layer lp("layer " + std::to_string(kind));
            lp.handle = kind;
            lp.layer_type = lp.layer_type2 = kind;
            mware::patterns_type patterns;
            patterns.push_back(
                pattern(circle_figure(1, 1, 1), pattern_prop(1, mware::psKindCircle)));
            patterns.push_back(pattern(chain_figure(6), 1, pattern_prop(2, mware::psKindChain)));
            // Here the first argument is the story and the one after the figure is the pen index,
            // so this flash has story -1 and pen 2.
            patterns.push_back(
                pattern(-1, flash_figure(2, 3, 0.5), 2, pattern_prop(3, mware::psKindFlash)));
            figure::group_type group{circle_figure(0, 0, 2), flash_figure(1, 1, 0)};
            patterns.push_back(pattern(figure(group), 0, pattern_prop(4, 0)));
            lp.pattern_count = static_cast<std::int32_t>(patterns.size());
            // Must follow the highest id given above; unlike the count, it is not taken from the
            // list.
            lp.last_pattern_id = 4;
            b.prop().layer_props.push_back(lp);
            b.layers().push_back(layer(patterns, kind, kind % 2 == 0, lp));
        }
        model.boards().push_back(b);
    }
    return model;
}

// Boards of many layers, each layer of `patterns` patterns of every stored figure kind (circles,
// chains, polygons, flashes with story, texts, groups), with and without pen.
inline mware::db_cad2 many_layer_model(int boards, int layers, int patterns) {
    // Kinds repeat every six patterns, so a layer needs at least six to hold them all. With 7
    // patterns a layer has one full round and a second circle.
    mware::db_cad2 model;
    for (int k = 0; k < boards; ++k) {
        board b;
        b.prop() = mware::Prop_Board("board " + std::to_string(k));
        b.pens().push_back(pen(geo::circle2<double>(point(0, 0), 0.1, true, false), {}));
        b.pens().push_back(pen(geo::rect2<double>(-0.2, -0.1, 0.2, 0.1), {}));
        for (int l = 0; l < layers; ++l) {
            mware::Prop_Layer lp("layer " + std::to_string(l));
            lp.handle = l;
            mware::patterns_type list;
            for (int i = 0; i < patterns; ++i) {
                // Board 1, layer 2, pattern 3 gives 100 + 20 + 0.03 = 120.03. Figures placed by x
                // thus differ from layer to layer, and one decoded into the wrong layer shows in
                // the written bytes.
                const double x = k * 100 + l * 10 + i * 0.01;
                const std::uint32_t id = static_cast<std::uint32_t>(i + 1);
                switch (i % 6) {
                case 0:
                    list.push_back(pattern(circle_figure(x, 1, 0.5), pattern_prop(id, 0)));
                    break;
                case 1:
                    // In this case i is 1, 7, 13 and so on, always odd, so the pen is 1. The
                    // vertex count varies: 4 for i = 1, 5 for i = 7, 3 for i = 25.
                    list.push_back(pattern(chain_figure(3 + i % 5), i % 2, pattern_prop(id, 0)));
                    break;
                case 2: {
                    const std::vector<point> corners{point(x, 0), point(x + 1, 0), point(x, 1)};
                    list.push_back(pattern(
                        figure(figure::polygon_type(corners.begin(), corners.end(), true, true,
                                                    false)),
                        pattern_prop(id, 0)));
                    break;
                }
                case 3:
                    // Story 0 in the first layer, -1 in the next. The helper-thread test takes
                    // pattern 3 and expects it to find pen 1.
                    list.push_back(pattern(-l, flash_figure(x, 2, 0.25), 1, pattern_prop(id, 0)));
                    break;
                case 4:
                    list.push_back(pattern(figure(figure::text_type(point(x, 3), "T" + std::to_string(i),
                                                                    1.5, 1.0, 0, 0.0, 0, 0, 0,
                                                                    point(x, 3), 0)),
                                           pattern_prop(id, 0)));
                    break;
                default:
                    list.push_back(pattern(
                        figure(figure::group_type{circle_figure(x, 4, 1), flash_figure(x, 4, 0)}),
                        0, pattern_prop(id, 0)));
                }
            }
            lp.pattern_count = patterns;
            b.prop().layer_props.push_back(lp);
            b.layers().push_back(layer(list, l, l % 2 == 1, lp));
        }
        model.boards().push_back(b);
    }
    return model;
}

// A database whose compaction copies the main model's live patterns into the process model.
class sample_database : public mware::document_models {
public:
    // Counts calls, including those that find no live pattern.
    int compactions = 0;

    bool BuildCompactModel() override {
        ++compactions;
        // Filtering works on a copy, so the main model keeps its deleted and undone patterns.
        mware::db_cad2 copy = main_model;
        bool any = false;
        for (board& b : copy.boards()) {
            for (layer& l : b.layers()) {
                mware::patterns_type live;
                for (const pattern& p : l.patterns()) {
                    if (!p.prop().IsDeleted() && !p.prop().IsUndone())
                        live.push_back(p);
                }
                any = any || !live.empty();
                l.patterns().swap(live);
            }
        }
        // Happens even when nothing is live: the process model then has the same boards and layers
        // with no patterns, and the result is false.
        process_model.swap(copy);
        return any;
    }
};

// Little-endian images of values, to spell out expected file contents.
inline std::string le(std::uint64_t value, int bytes) {
    // Lowest byte first: le(0x0102, 2) gives 02 01. At most 8 bytes may be asked for, as a shift
    // by 64 or more is undefined.
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}
inline std::string i32(std::int32_t v) {
    return le(static_cast<std::uint32_t>(v), 4);
}
inline std::string u16(std::uint16_t v) {
    return le(v, 2);
}
inline std::string f64(double v) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    // Copies the bit pattern instead of converting the value: 1.0 becomes six zero bytes, then F0
    // 3F.
    std::memcpy(&bits, &v, sizeof v);
    return le(bits, 8);
}
inline std::string byte(bool v) {
    return std::string(1, v ? '\1' : '\0');
}
inline std::string text(const std::string& s) {
    // A four-byte length and then the characters, with no terminator: "B" takes five bytes, 01 00
    // 00 00 42.
    return i32(static_cast<std::int32_t>(s.size())) + s;
}
inline std::string point_rec(double x, double y) {
    // A 32-bit zero comes before the coordinates, which makes 4 + 8 + 8 = 20 bytes.
    return i32(0) + f64(x) + f64(y);
}

} // namespace mware_test
