// The document file as a whole: the header, the byte-exact layout of a small document, the
// result codes of loading and saving, and which model is written or replaced.

#include "model_samples.h"

#include "mware/document_file.h"
#include "mware/model_codec.h"

#include "platform/file_io.h"
#include "platform/sysutils.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace mware_test;
using mware::TCadFileHeader;

// Saves and loads document files and compares them with bytes put together by hand and with sample
// models. Models are compared in their written form: this helper runs the record writer into a
// string, so two models are equal when they would be stored alike. worked_example_file spells out
// the file that belongs to worked_example_model, one as bytes and the other as objects. The
// DocumentFile tests share one path and one database: write puts chosen bytes on disk, load reads
// them into the database and saved returns what the disk holds.
std::string model_bytes(const mware::db_cad2& model) {
    std::string out;
    mware::body_writer w(out);
    mware::write_record(w, model);
    return out;
}

// These texts are repeated in worked_example_file and must change together with it. The header
// size and the two version numbers are left at their defaults, which that file expects as 1024, 01
// and 00.
TCadFileHeader program_header() {
    TCadFileHeader h;
    TCadFileHeader::set_text(h.cad_name, "Veltris Lumora 1.0");
    TCadFileHeader::set_text(h.year, "2026");
    TCadFileHeader::set_text(h.month, "12");
    TCadFileHeader::set_text(h.day, "17");
    TCadFileHeader::set_text(h.other_info, "Version 1.0.0:-");
    return h;
}

std::string zeros(std::size_t n) {
    return std::string(n, '\0');
}

// The text must not be longer than n: the unsigned difference would wrap to a huge count and the
// string constructor would throw.
std::string padded(const std::string& s, std::size_t n) {
    return s + zeros(n - s.size());
}

// Used twice in the worked example, once at the end of the layer itself and once in the list of
// layers inside the board properties, so both places must hold the same bytes.
std::string layer_props_L() {
    return i32(0) + text("L") + i32(0) + i32(-1) + i32(0) + byte(true) + byte(false) + i32(0xFFFF) +
           i32(0xFFFF) + i32(0xFFFF) + i32(2) + i32(7) + i32(0) + i32(0) + i32(0) + i32(1) + i32(0);
}

// The letters XY are written bare, without the length that text() puts in front, so an empty text
// still takes up four bytes here.
std::string default_gerber_block() {
    return i32(0) + byte(false) + "XY" + byte(false) + i32(0) + byte(true) + i32(0) + i32(0) +
           i32(0) + i32(0) + i32(4) + i32(3) + i32(4) + i32(3) + byte(false) + byte(true) +
           byte(false) + text("") + text("") + text("") + byte(false) + f64(0) + f64(0) +
           byte(false) + byte(true) + byte(false) + f64(0) + text("") + byte(false) + byte(false) +
           byte(false) + byte(false) + f64(0) + f64(0) + byte(false) + f64(1) + f64(1) + text("") +
           byte(false) + f64(0) + f64(0) + f64(0) + f64(0) + text("") + text("") + byte(false) +
           byte(true) + byte(true);
}

std::string circle_record(double x, double y, double r, bool filled) {
    return i32(0) + point_rec(x, y) + f64(r) + byte(filled) + byte(false);
}

// The worked example of the format, spelt out field by field.
std::string worked_example_file() {
    // The fields add up to 836 bytes: 36 up to the day, then 300, 32 and 468. The size stands at
    // offset 20, the major version at 24 and the minor version at 26, which are the positions the
    // header test overwrites.
    const std::string header = padded("Veltris Lumora 1.0", 20) + "1024" + "01" + "00" + "2026" +
                               "12" + "17" + zeros(300) + zeros(32) +
                               padded("Version 1.0.0:-", 468);
    const std::string pattern = i32(0) + i32(0) + i32(1) + circle_record(1, 2, 0.5, true) + i32(0) +
                                byte(false) + i32(0) + i32(1) + i32(1) + u16(0) + u16(0) +
                                i32(0x150);
    const std::string layer = i32(0) + i32(1) + pattern + i32(0) + byte(false) + layer_props_L();
    const std::string pen =
        i32(0) + i32(0) + circle_record(0, 0, 0.1, true) + i32(0) + i32(0) + i32(0);
    const std::string board_props = i32(0) + text("B") + i32(0) + i32(0) + byte(true) + i32(1) +
                                    layer_props_L() + default_gerber_block() + i32(0) + i32(0) +
                                    i32(0) + i32(0);
    const std::string board = i32(0) + i32(1) + layer + i32(1) + pen + board_props;
    const std::string body = i32(0) + i32(0) + i32(1) + board;
    // Zeros fill the space from 836 to the header size of 1024, where the body starts.
    return header + zeros(1024 - 836) + body;
}

class DocumentFile : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    sample_database db;
    std::string path = dir.file("board.vlt");

    std::string saved() {
        std::string bytes;
        EXPECT_TRUE(platform::read_file(path, bytes));
        return bytes;
    }
    void write(const std::string& bytes) { platform::write_file_atomically(path, bytes); }
    // Reads into a throwaway header, for the tests that care just about the result code and the
    // model.
    int load() {
        TCadFileHeader h;
        return mware::LoadDocumentFile(path, h, db);
    }
};

TEST_F(DocumentFile, WorkedExampleIsWrittenByteForByte) {
    db.main_model = worked_example_model();
    ASSERT_EQ(mware::SaveDocumentFile(path, program_header(), db), mware::save_ok);
    const std::string expected = worked_example_file();
    // Checks the hand-built bytes first, 1024 of header and 503 of body, so that a slip in the
    // helpers is not mistaken for a fault in saving.
    ASSERT_EQ(expected.size(), 1527u);
    EXPECT_EQ(saved(), expected);
    EXPECT_EQ(db.current_model, 0);
    // Only the document is left in the folder: the temporary file was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(DocumentFile, WorkedExampleLoadsBack) {
    write(worked_example_file());
    TCadFileHeader h;
    ASSERT_EQ(mware::LoadDocumentFile(path, h, db), mware::load_ok);
    EXPECT_EQ(TCadFileHeader::text_of(h.cad_name), "Veltris Lumora 1.0");
    EXPECT_EQ(TCadFileHeader::text_of(h.other_info), "Version 1.0.0:-");
    EXPECT_EQ(TCadFileHeader::text_of(h.year), "2026");
    EXPECT_EQ(h.header_size, 1024);
    EXPECT_EQ(model_bytes(db.main_model), model_bytes(worked_example_model()));
}

TEST_F(DocumentFile, HeaderResults) {
    const std::string good = worked_example_file();
    // Each replacement overwrites as many bytes as it has, so the file keeps its length and a
    // single field changes. Offset 21, for example, turns the size 1024 into 1O24 with a letter,
    // which is a bad header, while a readable but different version gets its own result.
    const struct {
        const char* name;
        std::size_t at;
        std::string replacement;
        int result;
    } cases[] = {
        {"minor version 1", 26, "01", mware::load_wrong_version},
        {"major version 2", 24, "02", mware::load_wrong_version},
        {"letter in the size", 21, "O", mware::load_bad_header},
        {"NUL in a version", 27, std::string(1, '\0'), mware::load_bad_header},
        {"blank-padded major version", 24, " 1", mware::load_ok},
        {"other program name", 0, "Some Other CAD", mware::load_ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        bytes.replace(c.at, c.replacement.size(), c.replacement);
        write(bytes);
        // Emptied before each load, so a board can be there afterwards just when the load has put
        // it there.
        db.main_model = mware::db_cad2();
        EXPECT_EQ(load(), c.result);
        EXPECT_EQ(db.main_model.boards().size(), c.result == mware::load_ok ? 1u : 0u);
    }
}

// A short or overlong file is refused and the database keeps its model, also when only bytes
// after the last board are wrong.
TEST_F(DocumentFile, DamagedFilesLeaveTheDatabaseAlone) {
    const std::string good = worked_example_file();
    const std::string kept = model_bytes(rich_model());
    // Runs through each shorter length and one longer: 1527 is the intact file and is skipped, and
    // 1528 is that file with one extra NUL.
    for (std::size_t n = 0; n <= good.size() + 1; ++n) {
        const std::string bytes = n <= good.size() ? good.substr(0, n) : good + '\0';
        if (bytes == good)
            continue;
        write(bytes);
        db.main_model = rich_model();
        // The size and version fields end at offset 28, so a shorter file has no usable header.
        // From 28 on the header can be judged, and what is missing later counts as a read error,
        // even when the cut lies within the header texts.
        EXPECT_EQ(load(), n < 28 ? mware::load_bad_header : mware::load_read_error) << n;
        ASSERT_EQ(model_bytes(db.main_model), kept) << n;
    }
}

// A document of large layers (decoded on helper threads where the process has several
// processors) loads as it was saved; one whose middle layer is damaged fails as a whole and
// leaves the database as it was.
TEST_F(DocumentFile, LargeLayersLoadWholeOrNotAtAll) {
    db.main_model = many_layer_model(1, 3, 4200);
    const std::string model = model_bytes(db.main_model);
    ASSERT_EQ(mware::SaveDocumentFile(path, program_header(), db), mware::save_ok);
    const std::string good = saved();
    db.main_model = mware::db_cad2();
    ASSERT_EQ(load(), mware::load_ok);
    EXPECT_TRUE(model_bytes(db.main_model) == model); // (not printed: 3 MB)

    // The text "T1000" is in every layer; its second copy lies in the middle layer.
    const std::size_t middle_text = good.find("T1000", good.find("T1000") + 1);
    ASSERT_NE(middle_text, std::string::npos);
    // A text is stored after its four-byte length, so the length of this copy starts four bytes
    // before its first letter.
    const std::size_t length_at = middle_text - 4;
    mware::db_cad2 bad_pen = many_layer_model(1, 3, 4200);
    pattern& flash = bad_pen.boards()[0].layers()[1].patterns()[4101];
    ASSERT_FALSE(flash.without_pen());
    // Saving writes this pen index as it stands and succeeds; the load is what has to notice that
    // the board has no such pen.
    flash.pen_index_for_change() = 2;
    db.main_model = bad_pen;
    ASSERT_EQ(mware::SaveDocumentFile(path, program_header(), db), mware::save_ok);
    const std::string pen_missing = saved();
    // Four kinds of damage in the middle layer: a length far beyond the file, a length of 6 for a
    // five-letter text, which shifts what follows by one byte, a file that ends inside the layer,
    // and a pattern whose pen is missing.
    const std::string damaged[] = {
        good.substr(0, length_at) + i32(0x7FFFFFFF) + good.substr(length_at + 4),
        good.substr(0, length_at) + i32(6) + good.substr(length_at + 4),
        good.substr(0, middle_text),
        pen_missing,
    };
    const std::string kept = model_bytes(rich_model());
    for (const std::string& bytes : damaged) {
        write(bytes);
        db.main_model = rich_model();
        EXPECT_EQ(load(), mware::load_read_error) << bytes.size();
        EXPECT_TRUE(model_bytes(db.main_model) == kept) << bytes.size();
    }
}

TEST_F(DocumentFile, BodyFollowsTheHeaderSize) {
    db.main_model = worked_example_model();
    TCadFileHeader h = program_header();
    // The body position follows this field and not a fixed 1024. The body keeps its 503 bytes, the
    // gap before it is filled with zeros, and the load finds the body through the stored size.
    h.header_size = 2048;
    ASSERT_EQ(mware::SaveDocumentFile(path, h, db), mware::save_ok);
    const std::string bytes = saved();
    EXPECT_EQ(bytes.substr(20, 4), "2048");
    EXPECT_EQ(bytes.size(), 2048u + 503u);
    EXPECT_EQ(bytes.substr(836, 2048 - 836), zeros(2048 - 836));
    db.main_model = mware::db_cad2();
    EXPECT_EQ(load(), mware::load_ok);
    EXPECT_EQ(model_bytes(db.main_model), model_bytes(worked_example_model()));
}

TEST(CadFileHeader, TextsKeepAtMostOneCharacterLessThanTheirField) {
    TCadFileHeader h = program_header();
    // The last byte of a field is kept for the closing NUL, so 150 letters are cut to 99 and the
    // 16 digits below to 15.
    TCadFileHeader::set_text(h.design_name, std::string(150, 'd'));
    TCadFileHeader::set_text(h.reference_x, "12.5");
    TCadFileHeader::set_text(h.reference_y, std::string(16, '7'));
    std::string bytes;
    EXPECT_EQ(h.Write(bytes), 1024);
    ASSERT_EQ(bytes.size(), TCadFileHeader::stored_size);
    // Built with zeros so that the size and the major version checked below must come from the
    // bytes.
    TCadFileHeader read(0, 0, 0);
    EXPECT_EQ(read.Read(bytes), 1024);
    EXPECT_EQ(TCadFileHeader::text_of(read.design_name), std::string(99, 'd'));
    EXPECT_EQ(TCadFileHeader::text_of(read.reference_x), "12.5");
    EXPECT_EQ(TCadFileHeader::text_of(read.reference_y), std::string(15, '7'));
    EXPECT_EQ(TCadFileHeader::text_of(read.month), "12");
    EXPECT_EQ(read.major_version, 1);
    EXPECT_EQ(read.minor_version, 0);
    // Two katakana in Shift-JIS, which text_of returns as UTF-8. The last byte, 0x43, is also the
    // letter C, so the text has to be decoded in pairs and not byte by byte.
    TCadFileHeader::set_text(read.designer_name, "\x83\x8c\x83\x43");
    EXPECT_EQ(TCadFileHeader::text_of(read.designer_name), "\u30ec\u30a4");

    // With 27 bytes the version fields are one byte short: Read answers -1 and leaves the values
    // already in the header as they were.
    TCadFileHeader untouched(512, 3, 4);
    EXPECT_EQ(untouched.Read(bytes.substr(0, 27)), -1);
    EXPECT_EQ(untouched.header_size, 512);
}

TEST_F(DocumentFile, SaveWritesTheModelTheSelectorNames) {
    const struct {
        const char* name;
        int selector;
        bool live_main_patterns;
        const char* written_board;
        int compactions;
    } cases[] = {
        {"main model without live patterns", 0, false, "main", 1},
        {"compacted copy of the main model", 0, true, "main", 1},
        {"process model as prepared", 1, true, "process", 0},
        {"contour preview", 2, true, "preview", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sample_database database;
        database.main_model = worked_example_model();
        database.main_model.boards()[0].prop().name = "main";
        pattern& p = database.main_model.boards()[0].layers()[0].patterns()[0];
        if (!c.live_main_patterns)
            p.prop().state |= mware::psDeleted;
        // The copy is made after the deletion mark, so in the first case both patterns are dead,
        // while in the others the first stays live and the second is undone. Appending may move
        // the patterns, so p is not used again and the new one is reached by position.
        database.main_model.boards()[0].layers()[0].patterns().push_back(p);
        database.main_model.boards()[0].layers()[0].patterns()[1].prop().state |= mware::psUndone;
        database.process_model = worked_example_model();
        database.process_model.boards()[0].prop().name = "process";
        database.preview_model = worked_example_model();
        database.preview_model.boards()[0].prop().name = "preview";
        database.current_model = c.selector;

        ASSERT_EQ(mware::SaveDocumentFile(path, program_header(), database), mware::save_ok);
        // A save puts the selector back to the main model, whichever model it has written.
        EXPECT_EQ(database.current_model, 0);
        EXPECT_EQ(database.compactions, c.compactions);
        sample_database reader;
        TCadFileHeader h;
        ASSERT_EQ(mware::LoadDocumentFile(path, h, reader), mware::load_ok);
        const board& b = reader.main_model.boards().at(0);
        EXPECT_EQ(b.prop().name, c.written_board);
        // Compaction drops the undone pattern and leaves one. When no pattern is live, the main
        // model is written with both dead ones, though compaction was still called once. The
        // process and preview models hold one pattern and are written as they are.
        const std::size_t expected_patterns =
            c.selector == 0 ? (c.live_main_patterns ? 1u : 2u) : 1u;
        EXPECT_EQ(b.layers()[0].patterns().size(), expected_patterns);
    }
}

TEST_F(DocumentFile, LoadReplacesTheProcessModelWhenTheSelectorIsSet) {
    write(worked_example_file());
    db.main_model = rich_model();
    // The selector decides which model a load replaces. Unlike a save, a load leaves the selector
    // where it was, and the main model is not touched.
    db.current_model = 1;
    EXPECT_EQ(load(), mware::load_ok);
    EXPECT_EQ(db.current_model, 1);
    EXPECT_EQ(model_bytes(db.process_model), model_bytes(worked_example_model()));
    EXPECT_EQ(model_bytes(db.main_model), model_bytes(rich_model()));
}

// A model that cannot be stored (a pen of an auxiliary figure) fails the save; the earlier
// document on disk stays as it was.
TEST_F(DocumentFile, FailedSaveKeepsTheEarlierFile) {
    write(worked_example_file());
    db.main_model = worked_example_model();
    // Changed before the copy below, so the process model, which selector 1 sends to the file,
    // holds the pen that cannot be stored.
    db.main_model.boards()[0].pens()[0].figure() = aux_figure();
    db.current_model = 1;
    db.process_model = db.main_model;
    EXPECT_EQ(mware::SaveDocumentFile(path, program_header(), db), mware::save_write_error);
    // The selector goes back to 0 even though the save failed with a result code.
    EXPECT_EQ(db.current_model, 0);
    EXPECT_EQ(saved(), worked_example_file());
}

TEST_F(DocumentFile, FilesThatCannotBeOpenedRaiseWithTheirName) {
    const std::string missing = dir.file("missing.vlt");
    TCadFileHeader h;
    EXPECT_THROW(mware::LoadDocumentFile(missing, h, db), EInOutError);
    // A folder given as the file raises the same exception as a missing file.
    EXPECT_THROW(mware::LoadDocumentFile(dir.path(), h, db), EInOutError);
    const std::string nowhere = dir.file("no/such/folder/board.vlt");
    // The value 2 makes a change visible: when the file cannot be opened, the exception leaves the
    // selector as it was, in contrast to a failed write, which resets it.
    db.current_model = 2;
    try {
        mware::SaveDocumentFile(nowhere, program_header(), db);
        // Reached just when nothing was thrown; without it the test would pass silently, since the
        // check of the message sits in the handler.
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(nowhere), std::string::npos);
    }
    EXPECT_EQ(db.current_model, 2);
    EXPECT_EQ(db.compactions, 0);
}

} // namespace
