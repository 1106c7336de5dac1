#pragma once

// A database set up from two board templates, with the changes the editing commands make
// (patterns, layers and boards added and deleted by marking, recorded for undo while a step is
// open) and the document's saved bytes.

#include "mware/board_building.h"
#include "mware/document_file.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "platform/system_info.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace db_test {

namespace geo = usrcl::geometric;
using figure = mware::db_cad2::figure_type;
using pattern = mware::db_cad2::pattern_type;
using point = geo::point2<double>;
using chain = figure::polyarc_type;

inline figure circle(double x, double y, double r, bool filled = true) {
    return figure(geo::circle2<double>(point(x, y), r, filled, false));
}

inline figure flash(double x, double y, double angle = 0, bool negative = false) {
    return figure(figure::flush_type(point(x, y), angle, negative));
}

// A chain through corner points.
inline figure corners(const std::vector<point>& points, bool closed, bool filled,
                      bool negative = false) {
    chain::arcs_type vertices;
    for (const point& p : points)
        vertices.push_back(geo::arc2<double>(p, 0.0, 0.0, 0.0));
    return figure(chain(vertices, closed, filled, negative));
}

inline figure text(double x, double y, const std::string& s) {
    return figure(figure::text_type(point(x, y), s, 2.0, 1.5, 1, 30.0, 1, 0, 0, point(x, y), 0));
}

// A chain reduced to what edit results are compared by: its corners, and for each arc vertex
// the arc's end points.
inline std::vector<point> outline_points(const figure& f) {
    std::vector<point> out;
    const chain& c = boost::get<chain>(f.variant);
    for (const auto& a : c.arcs) {
        if (a.radius == 0) {
            out.push_back(a.center);
        } else {
            out.push_back(a.point0());
            out.push_back(a.point1());
        }
    }
    return out;
}

// Kind bit of a figure holding one shape, as registration sets it.
inline std::uint32_t kind_bit_of(const figure& f) {
    static const std::uint32_t bits[] = {0,
                                         mware::psKindCircle,
                                         mware::psKindChain,
                                         mware::psKindPolygon,
                                         mware::psKindFlash,
                                         mware::psKindText,
                                         mware::psKindAux};
    return bits[f.variant.which()];
}

inline void expect_outlines(const std::vector<std::vector<point>>& actual,
                            const std::vector<std::vector<point>>& expected,
                            const std::string& name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].size(), expected[i].size()) << name << " figure " << i;
        for (std::size_t j = 0; j < actual[i].size(); ++j) {
            EXPECT_NEAR(actual[i][j].x(), expected[i][j].x(), 1e-6) << name << " " << i << "/" << j;
            EXPECT_NEAR(actual[i][j].y(), expected[i][j].y(), 1e-6) << name << " " << i << "/" << j;
        }
    }
}

class database_fixture : public ::testing::Test {
public:
    mware::mware_basis db;
    mware::TProp_Cad props;
    testing_support::TempDir dir;

    // "Artwork" (kind 0) with the layers "Top" and "Bottom" and two apertures; "Drill" with
    // "Holes".
    static std::vector<mware::TCadFolder> sample_templates() {
        mware::TCadFolder artwork(0, "Artwork");
        artwork.apertures.resize(2);
        artwork.apertures[0].kind = cutils::apCircle;
        artwork.apertures[0].size1 = 0.4;
        artwork.apertures[1].kind = cutils::apRectangle;
        artwork.apertures[1].size1 = 1.0;
        artwork.apertures[1].size2 = 0.5;
        mware::TCadLayer top(mware::tcUser, "Top");
        top.color1 = top.color2 = top.color3 = 0x0000FF;
        mware::TCadLayer bottom(mware::tcUser, "Bottom");
        bottom.color1 = bottom.color2 = bottom.color3 = 0x00FF00;
        artwork.layers = {top, bottom};
        mware::TCadFolder drill(mware::tbDrill, "Drill");
        drill.layers = {mware::TCadLayer(mware::tcDrill, "Holes")};
        return {artwork, drill};
    }

    void SetUp() override {
        std::vector<mware::TCadFolder> templates = sample_templates();
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    }

    // A fresh document for the next case of a table: handles start again from 1.
    void restart() {
        props = mware::TProp_Cad();
        SetUp();
    }

    mware::db_cad2::layer_type& layer(int board, int handle) {
        auto found = mware::find_layer(db.main_model, board, handle);
        EXPECT_TRUE(found);
        return *found.layer;
    }

    // Adds a pattern as the adders do: the layer's next id, kind and shape bits from the figure,
    // the creation stamp and an add unit while a step is being recorded. Pen -1: without pen.
    long add(int board, int layer_handle, const figure& f, int pen = -1) {
        mware::db_cad2::layer_type& l = layer(board, layer_handle);
        mware::Prop_Pattern prop;
        prop.SetKind(kind_bit_of(f));
        if (f.closed())
            prop.state |= mware::psClosed;
        if (f.filled())
            prop.state |= mware::psFilled;
        if (f.negative())
            prop.state &= ~mware::psPositive;
        l.prop().AssignPatternId(prop);
        const long id = static_cast<long>(prop.Id());
        pattern p = pen < 0 ? pattern(f, prop) : pattern(f, static_cast<std::uint32_t>(pen), prop);
        if (db.undo_recording)
            p.prop().create_step = static_cast<std::int16_t>(
                db.RecordUndoUnit(mware::undo_added, board, layer_handle, {id}));
        l.patterns().push_back(p);
        l.prop().pattern_count = static_cast<std::int32_t>(l.patterns().size());
        return id;
    }

    // Deletes by marking, with the deletion stamp and a delete unit while recording.
    void erase(int board, int layer_handle, long id) {
        for (pattern& p : layer(board, layer_handle).patterns()) {
            if (static_cast<long>(p.prop().Id()) != id || !mware::is_live(p.prop()))
                continue;
            p.prop().state |= mware::psDeleted;
            if (db.undo_recording)
                p.prop().delete_step = static_cast<std::int16_t>(
                    db.RecordUndoUnit(mware::undo_deleted, board, layer_handle, {id}));
        }
    }

    int add_layer(int board, const std::string& name) {
        for (mware::db_cad2::board_type& b : db.main_model.boards()) {
            if (b.prop().handle != board)
                continue;
            mware::Prop_Layer lp(name);
            mware::append_layer_props(b.prop(), lp);
            b.layers().push_back(mware::make_layer(mware::patterns_type(), 0, false, lp));
            if (db.undo_recording)
                db.RecordUndoUnit(mware::undo_added, board, lp.handle, {});
            return lp.handle;
        }
        return 0;
    }

    void delete_layer(int board, int layer_handle) {
        layer(board, layer_handle).prop().deleted = true;
        if (db.undo_recording)
            db.RecordUndoUnit(mware::undo_deleted, board, layer_handle, {});
    }

    void delete_board(int board) {
        for (mware::db_cad2::board_type& b : db.main_model.boards()) {
            if (b.prop().handle == board)
                b.prop().deleted = true;
        }
        if (db.undo_recording)
            db.RecordUndoUnit(mware::undo_deleted, board, 0, {});
    }

    int add_board(const std::string& name) {
        mware::Prop_Board bp(name);
        mware::append_board_props(props, bp);
        db.main_model.boards().push_back(
            mware::make_board(mware::layers_type(), mware::pens_type(), bp));
        if (db.undo_recording)
            db.RecordUndoUnit(mware::undo_added, bp.handle, 0, {});
        return bp.handle;
    }

    // Appends a selection entry of the pattern at the position (whole, or one element) and
    // marks the pattern, as a pick does.
    void select(int board, int layer_handle, std::size_t position, int element = -1) {
        mware::db_cad2::layer_type& l = layer(board, layer_handle);
        pattern& p = l.patterns()[position];
        std::int32_t pen_index = -1;
        const mware::figure_type* pen = nullptr;
        for (const mware::db_cad2::board_type& b : db.main_model.boards())
            if (b.prop().handle == board)
                pen = mware::pattern_pen(b, p, pen_index);
        mware::selected_geom entry(l, p, 0, pen_index, pen, board, layer_handle,
                                   static_cast<std::int32_t>(p.prop().Id()), 0);
        entry.element_index = element;
        entry.position = static_cast<std::int32_t>(position);
        db.selected_geoms.push_back(entry);
        p.prop().state |= mware::psPicked;
    }

    // The outlines of the layer's live chains, in layer order.
    std::vector<std::vector<point>> live_outlines(int board, int layer_handle) {
        std::vector<std::vector<point>> out;
        for (const pattern& p : layer(board, layer_handle).patterns())
            if (mware::is_live(p.prop()) && boost::get<chain>(&p.figure().variant) != nullptr)
                out.push_back(outline_points(p.figure()));
        return out;
    }

    // The document as the file command saves it.
    std::string saved() {
        mware::TCadFileHeader header;
        mware::TCadFileHeader::set_text(header.cad_name, "Lumora test");
        const std::string path = dir.file("document.vlt");
        EXPECT_EQ(mware::SaveDocumentFile(path, header, db), mware::save_ok);
        return testing_support::file_contents(path);
    }
};

} // namespace db_test
