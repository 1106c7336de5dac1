// A document of every figure kind kept as a file: it was written by an earlier build, so the
// reader must still decode it to the same model, and today's writer must still produce it byte
// for byte, which an earlier reader then loads as before.

#include "model_samples.h"

#include "mware/document_file.h"
#include "mware/model_codec.h"

#include "platform/file_io.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using namespace mware_test;
using mware::TCadFileHeader;

const char* const kFixture = QX_TEST_DATA_DIR "/data/every_figure_kind.vlt";

std::string model_bytes(const mware::db_cad2& model) {
    std::string out;
    mware::body_writer w(out);
    mware::write_record(w, model);
    return out;
}

TCadFileHeader fixture_header() {
    TCadFileHeader h;
    TCadFileHeader::set_text(h.cad_name, "Veltris Lumora 1.0");
    TCadFileHeader::set_text(h.year, "2026");
    TCadFileHeader::set_text(h.month, "12");
    TCadFileHeader::set_text(h.day, "31");
    return h;
}

figure long_chain() {
    return chain_figure(9, true); // more vertices than a chain keeps inline
}

figure polygon_of_four() {
    const point corners[] = {point(0, 0), point(4, 0), point(4, 3), point(0, 3)};
    return figure(figure::polygon_type(corners, corners + 4, true, true, false));
}

figure text_in_two_scripts() {
    return figure(figure::text_type(point(10, 20), "QX-01 基板", 2.0, 1.5, 1, 30.0, 0x5, 1, 2,
                                    point(11, 21), 0));
}

figure nested_group() {
    figure::group_type inner{flash_figure(1, 1, 0.25), polygon_of_four()};
    figure::group_type outer{circle_figure(0, 0, 2), figure(inner), long_chain()};
    return figure(outer);
}

// The rich model with a further board whose layer holds what it lacks: polygons, texts, a chain
// kept on the heap, nested groups, a deleted pattern and grouped ones.
mware::db_cad2 every_figure_kind_model() {
    mware::db_cad2 model = rich_model();
    board b;
    b.prop() = mware::Prop_Board("Figures");
    b.pens().push_back(pen(geo::circle2<double>(point(0, 0), 0.05, true, false), {}));
    mware::Prop_Layer lp("figures");
    mware::patterns_type patterns;
    patterns.push_back(pattern(polygon_of_four(), 0, pattern_prop(1, mware::psKindPolygon)));
    patterns.push_back(pattern(text_in_two_scripts(), pattern_prop(2, mware::psKindText)));
    patterns.push_back(pattern(long_chain(), 0, pattern_prop(3, mware::psKindChain)));
    patterns.push_back(pattern(nested_group(), pattern_prop(4, 0)));
    mware::Prop_Pattern deleted = pattern_prop(5, mware::psKindCircle);
    deleted.state |= mware::psDeleted;
    deleted.group_no = 7;
    deleted.paste_no = 3;
    patterns.push_back(pattern(3, circle_figure(5, 5, 0.5, false), 0, deleted));
    lp.pattern_count = static_cast<std::int32_t>(patterns.size());
    lp.last_pattern_id = 5;
    b.prop().layer_props.push_back(lp);
    b.layers().push_back(layer(patterns, 0, false, lp));
    model.boards().push_back(b);
    return model;
}

// Saves the main model as it is: the deleted pattern stays in the file.
class uncompacted_database : public mware::document_models {
public:
    bool BuildCompactModel() override { return false; }
};

TEST(DocumentFixture, EarlierFileLoadsAsTheModelItWasWrittenFrom) {
    uncompacted_database db;
    TCadFileHeader header;
    ASSERT_EQ(mware::LoadDocumentFile(kFixture, header, db), mware::load_ok);
    EXPECT_EQ(TCadFileHeader::text_of(header.day), "31");
    EXPECT_EQ(model_bytes(db.main_model), model_bytes(every_figure_kind_model()));

    // The values themselves, not only their stored form.
    ASSERT_EQ(db.main_model.boards().size(), 3u);
    const mware::patterns_type& read = db.main_model.boards()[2].layers()[0].patterns();
    ASSERT_EQ(read.size(), 5u);
    const auto& polygon = boost::get<figure::polygon_type>(read[0].figure().variant);
    ASSERT_EQ(polygon.points.size(), 4u);
    EXPECT_EQ(polygon.points[2], point(4, 3));
    EXPECT_EQ(boost::get<figure::text_type>(read[1].figure().variant).text(), "QX-01 基板");
    const auto& chain = boost::get<figure::polyarc_type>(read[2].figure().variant);
    ASSERT_EQ(chain.arcs.size(), 9u);
    EXPECT_EQ(chain.arcs[8].center, point(8, 4));
    EXPECT_TRUE(chain.closed);
    const auto& outer = boost::get<figure::group_type>(read[3].figure().variant);
    ASSERT_EQ(outer.size(), 3u);
    EXPECT_EQ(boost::get<figure::group_type>(outer[1].variant).size(), 2u);
    EXPECT_EQ(read[4].story(), 3);
    EXPECT_EQ(read[4].prop().group_no, 7);
    EXPECT_TRUE(read[4].prop().IsDeleted());
}

TEST(DocumentFixture, TodaysSaveWritesTheEarlierFileByteForByte) {
    testing_support::TempDir dir;
    uncompacted_database db;
    db.main_model = every_figure_kind_model();
    const std::string path = dir.file("every_figure_kind.vlt");
    ASSERT_EQ(mware::SaveDocumentFile(path, fixture_header(), db), mware::save_ok);
    std::string written, fixture;
    ASSERT_TRUE(platform::read_file(path, written));
    ASSERT_TRUE(platform::read_file(kFixture, fixture));
    EXPECT_EQ(written.size(), fixture.size());
    EXPECT_TRUE(written == fixture) << "the document's stored form changed";
}

} // namespace
