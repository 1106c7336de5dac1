// The board's height map kept in the document file: saved between the header and the body and
// loaded back whole; the body stays where the header says, so a reader that knows nothing of
// maps reads the same model; a document without a map loads as before and leaves the board
// without one.

#include "model_samples.h"

#include "mware/document_file.h"
#include "mware/document_height_map.h"
#include "mware/model_codec.h"

#include "platform/file_io.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace mware_test;
using mware::TCadFileHeader;

// A map of 4 x 3 points over 30 x 20 mm, one point not measured.
mware::height_map sample_map() {
    mware::height_map map;
    EXPECT_FALSE(mware::make_height_map({-1.5, 2, 30, 20}, 10, map));
    for (int row = 0; row < map.rows(); ++row)
        for (int column = 0; column < map.columns(); ++column)
            map.set_z(column, row, -0.1 + 0.01 * column - 0.003 * row);
    map.clear_z(2, 1);
    return map;
}

void expect_same_map(const mware::height_map& a, const mware::height_map& b) {
    ASSERT_EQ(a.columns(), b.columns());
    ASSERT_EQ(a.rows(), b.rows());
    EXPECT_EQ(a.area().x, b.area().x);
    EXPECT_EQ(a.area().y, b.area().y);
    EXPECT_EQ(a.area().width, b.area().width);
    EXPECT_EQ(a.area().height, b.area().height);
    EXPECT_EQ(a.spacing(), b.spacing());
    for (int row = 0; row < a.rows(); ++row)
        for (int column = 0; column < a.columns(); ++column) {
            EXPECT_EQ(a.measured(column, row), b.measured(column, row)) << column << "," << row;
            if (a.measured(column, row)) {
                EXPECT_EQ(a.z(column, row), b.z(column, row)) << column << "," << row;
            }
        }
}

std::string model_bytes(const mware::db_cad2& model) {
    std::string out;
    mware::body_writer w(out);
    mware::write_record(w, model);
    return out;
}

class DocumentHeightMap : public ::testing::Test {
protected:
    void SetUp() override { db.main_model = worked_example_model(); }
    int Save(mware::document_models& database) {
        return mware::SaveDocumentFile(path, TCadFileHeader(), database);
    }
    int Load(mware::document_models& database) {
        TCadFileHeader h;
        return mware::LoadDocumentFile(path, h, database);
    }
    std::string Saved() const {
        std::string bytes;
        EXPECT_TRUE(platform::read_file(path, bytes));
        return bytes;
    }

    testing_support::TempDir dir;
    sample_database db;
    std::string path = dir.file("board.vlt");
};

TEST_F(DocumentHeightMap, SavedAndLoadedWithTheBoard) {
    db.board_height_map = sample_map();
    ASSERT_EQ(Save(db), mware::save_ok);
    sample_database reader;
    ASSERT_EQ(Load(reader), mware::load_ok);
    ASSERT_TRUE(reader.board_height_map);
    expect_same_map(*reader.board_height_map, sample_map());
    EXPECT_EQ(model_bytes(reader.main_model), model_bytes(worked_example_model()));
}

TEST_F(DocumentHeightMap, TheBodyStaysWhereTheHeaderSaysForEveryReader) {
    sample_database without;
    without.main_model = worked_example_model();
    ASSERT_EQ(Save(without), mware::save_ok);
    const std::string plain = Saved();
    db.board_height_map = sample_map();
    ASSERT_EQ(Save(db), mware::save_ok);
    const std::string with_map = Saved();
    // Header fields and version 1.0 as before; the body, from the offset the header gives, is
    // the same bytes: a reader that seeks there reads the same document.
    const std::size_t body_at = std::stoul(with_map.substr(20, 4));
    EXPECT_EQ(with_map.substr(24, 4), "0100");
    EXPECT_EQ(with_map.substr(body_at), plain.substr(1024));
    // Without its map section a file with a map is still a whole document.
    std::string blanked = with_map;
    std::fill(blanked.begin() + TCadFileHeader::stored_size, blanked.begin() + body_at, '\0');
    platform::write_file_atomically(path, blanked);
    sample_database reader;
    EXPECT_EQ(Load(reader), mware::load_ok);
    EXPECT_FALSE(reader.board_height_map);
    EXPECT_EQ(model_bytes(reader.main_model), model_bytes(worked_example_model()));
}

TEST_F(DocumentHeightMap, ADocumentWithoutAMapLoadsAsBeforeAndDropsTheOldMap) {
    sample_database without;
    without.main_model = worked_example_model();
    ASSERT_EQ(Save(without), mware::save_ok);
    EXPECT_EQ(Saved().size(), 1527u); // the worked example's size: nothing added
    db.board_height_map = sample_map();
    ASSERT_EQ(Load(db), mware::load_ok);
    EXPECT_FALSE(db.board_height_map);
}

TEST(DocumentHeightMapSection, ADamagedSectionIsNoMap) {
    const std::string section = mware::height_map_section(sample_map());
    ASSERT_TRUE(mware::read_height_map_section(section));
    // Cut anywhere, or with counts that disagree with its grid.
    for (std::size_t size = 0; size < section.size(); size += 7)
        EXPECT_FALSE(mware::read_height_map_section(section.substr(0, size))) << size;
    std::string wrong_counts = section;
    wrong_counts[17 + 4 + 40] = 9; // the column count's low byte
    EXPECT_FALSE(mware::read_height_map_section(wrong_counts));
}

TEST(DocumentHeightMapSection, AMapTooLargeForTheHeaderIsRefused) {
    mware::height_map small, large;
    ASSERT_FALSE(mware::make_height_map({0, 0, 100, 100}, 10, small));
    ASSERT_FALSE(mware::make_height_map({0, 0, 400, 400}, 10, large));
    EXPECT_TRUE(mware::fits_in_document(small));
    EXPECT_FALSE(mware::fits_in_document(large));
}

} // namespace
