// Every DXF drawing of the corpus: read without a trace of failure, entity counts per kind
// against counts taken from the file text by a separate scanner, every drawing converted, the
// three versions of one board giving the same figures, all of them on the board.

#include "Utils/dxf_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Collects the drawings directly under dxf and those in the dxf folder of each board under kicad.
// A folder that does not exist adds nothing, so a machine without the corpus gets an empty list
// and the caller can skip instead of failing.
std::vector<fs::path> corpus_drawings() {
    std::vector<fs::path> out;
    const fs::path root(QX_CORPUS_DIR);
    if (fs::is_directory(root / "dxf")) {
        for (const auto& entry : fs::directory_iterator(root / "dxf"))
            out.push_back(entry.path());
    }
    if (fs::is_directory(root / "kicad")) {
        for (const auto& board : fs::directory_iterator(root / "kicad")) {
            if (!fs::is_directory(board.path() / "dxf"))
                continue;
            for (const auto& entry : fs::directory_iterator(board.path() / "dxf"))
                out.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order. Sorting makes every run visit the drawings in
    // the same sequence, so failures of two runs can be compared.
    std::sort(out.begin(), out.end());
    return out;
}

// Removes carriage returns and blanks at the end and blanks at the start, so a code line "  0"
// followed by a carriage return compares equal to "0". `ok` tells a failed read from an empty
// line, since both return an empty string.
std::string trimmed_line(std::istream& in, bool& ok) {
    std::string line;
    ok = static_cast<bool>(std::getline(in, line));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first);
}

// Records per name inside the ENTITIES and BLOCKS sections.
struct TextCounts {
    std::map<std::string, std::size_t> entities;
    std::map<std::string, std::size_t> in_blocks;
};

// Walks the file as pairs of a code line and a value line, without using the reader under test, so
// that a mistake in the reader cannot hide itself in the expected counts.
TextCounts count_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    TextCounts counts;
    std::string section;
    bool expect_name = false;
    for (;;) {
        bool ok = false;
        const std::string code = trimmed_line(in, ok);
        // The second read overwrites `ok`, which is enough: once one getline has failed the stream
        // stays failed, so a missing code line makes this read fail too. A code left without its
        // value ends the loop uncounted.
        const std::string value = trimmed_line(in, ok);
        if (!ok)
            break;
        // The name of a section stands in the next group of code 2, not in this record. The flag
        // confines that meaning to the first code 2 after SECTION; later ones, such as block
        // names, must not change `section`.
        if (code == "0" && value == "SECTION") {
            expect_name = true;
            continue;
        }
        if (expect_name && code == "2") {
            section = value;
            expect_name = false;
            continue;
        }
        // Clearing the name before the counting below keeps ENDSEC itself out of the counts and
        // ignores records that stand between two sections.
        if (code == "0" && value == "ENDSEC")
            section.clear();
        if (code != "0")
            continue;
        if (section == "ENTITIES")
            ++counts.entities[value];
        else if (section == "BLOCKS")
            ++counts.in_blocks[value];
    }
    return counts;
}

// Adds to `vertices` without resetting it, so the caller has to start from zero.
std::map<std::string, std::size_t> count_records(const cutils::TdxfEntityList& list,
                                                 std::size_t& vertices) {
    static const std::map<std::int32_t, std::string> names = {
        {cutils::dxfArc, "ARC"},           {cutils::dxfCircle, "CIRCLE"},
        {cutils::dxfHatch, "HATCH"},       {cutils::dxfInsert, "INSERT"},
        {cutils::dxfLine, "LINE"},         {cutils::dxfLwPolyline, "LWPOLYLINE"},
        {cutils::dxfMText, "MTEXT"},       {cutils::dxfPoint, "POINT"},
        {cutils::dxfPolyline, "POLYLINE"}, {cutils::dxfSolid, "SOLID"},
        {cutils::dxfSpline, "SPLINE"},     {cutils::dxfText, "TEXT"},
        {cutils::dxfTrace, "TRACE"},       {cutils::dxfWipeout, "WIPEOUT"}};
    std::map<std::string, std::size_t> out;
    for (const auto& record : list) {
        // `at` throws for a code missing from the table. A further entity kind kept by the reader
        // therefore has to be entered here and in `kept`, or the corpus test fails.
        ++out[names.at(record->entity_code)];
        // A polyline holds its vertices inside its own record, so they never show up as list
        // entries. Summing them gives the figure to hold against the VERTEX records of the text.
        if (record->entity_code == cutils::dxfPolyline)
            vertices += static_cast<const cutils::TdxfEntityPolyline&>(*record).vertices.size();
    }
    return out;
}

// What the reader keeps of the counted names: every kind it knows, POLYLINE with its VERTEX
// records.
std::map<std::string, std::size_t> kept(const std::map<std::string, std::size_t>& text,
                                        std::size_t& vertices) {
    static const char* known[] = {"ARC",        "CIRCLE", "HATCH", "INSERT",   "LINE",
                                  "LWPOLYLINE", "MTEXT",  "POINT", "POLYLINE", "SOLID",
                                  "SPLINE",     "TEXT",   "TRACE", "WIPEOUT"};
    std::map<std::string, std::size_t> out;
    for (const char* name : known) {
        const auto found = text.find(name);
        // A kind that the text lacks gets no entry at all. An entry of 0 would make the maps
        // unequal, because `count_records` creates entries only for kinds it has met.
        if (found != text.end())
            out[name] = found->second;
    }
    const auto found = text.find("VERTEX");
    vertices = found == text.end() ? 0 : found->second;
    return out;
}

TEST(DxfCorpus, EveryDrawingReadsWithItsEntityCounts) {
    const auto drawings = corpus_drawings();
    // Without a corpus there is nothing to judge, so the test is reported as skipped and does not
    // pass on an empty loop.
    if (drawings.empty())
        GTEST_SKIP() << "no DXF drawings under " << QX_CORPUS_DIR;
    for (const fs::path& path : drawings) {
        SCOPED_TRACE(path.string());
        cutils::Tdxf_basis document;
        std::string trace;
        // A drawing that cannot be read ends the whole test here; SCOPED_TRACE puts its path into
        // the message.
        ASSERT_TRUE(document.dxf_in(path.string(), trace, nullptr));
        const TextCounts text = count_text(path);

        std::size_t text_vertices = 0;
        std::size_t read_vertices = 0;
        // Both helpers fill their vertex totals while the arguments are evaluated. The totals are
        // compared in a later statement, so the order of evaluation does not matter.
        EXPECT_EQ(count_records(document.entities.entities, read_vertices),
                  kept(text.entities, text_vertices));
        EXPECT_EQ(read_vertices, text_vertices);

        cutils::TdxfEntityList in_blocks;
        // The text scanner counts over the whole BLOCKS section and not per block, so the entities
        // of all blocks are joined into one list before counting.
        for (const auto& block : document.blocks.blocks)
            in_blocks.insert(in_blocks.end(), block.entities.begin(), block.entities.end());
        std::size_t block_vertices = 0;
        std::size_t text_block_vertices = 0;
        EXPECT_EQ(count_records(in_blocks, block_vertices),
                  kept(text.in_blocks, text_block_vertices));
        EXPECT_EQ(block_vertices, text_block_vertices);
        // BLOCK is not one of the names `kept` lets through, so the number of blocks is checked
        // separately. A drawing without the record must give 0 blocks.
        const auto blocks = text.in_blocks.find("BLOCK");
        EXPECT_EQ(document.blocks.blocks.size(),
                  blocks == text.in_blocks.end() ? 0 : blocks->second);

        std::vector<cutils::TGeometricDatasComposite> groups;
        std::vector<cutils::TAperture> apertures;
        cutils::ConvertDXFDocument(document, groups, 1.0, apertures);
        EXPECT_FALSE(groups.empty());
    }
}

// Starts inside out, with the lower limits at 1e300 and the upper ones at -1e300, so the first
// `add` sets all four. A box that received nothing keeps x0 above x1 and is held by every other
// box.
struct Box {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    // Takes in the square around a circle: x = 5 with r = 2 widens the range to 3..7. With r = 0
    // it takes in just the point.
    void add(double x, double y, double r) {
        x0 = std::min(x0, x - r);
        y0 = std::min(y0, y - r);
        x1 = std::max(x1, x + r);
        y1 = std::max(y1, y + r);
    }
    bool holds(const Box& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
};

// One text per figure: layer, pen, kind, flags and rounded vertices. `outline` receives the
// box of the OUTLINE layer's closed chains, `inner` the box of every other chain and flash.
std::multiset<std::string> figure_texts(const fs::path& path, std::size_t& splines, Box& outline,
                                        Box& inner) {
    cutils::Tdxf_basis document;
    std::string trace;
    EXPECT_TRUE(document.dxf_in(path.string(), trace, nullptr));
    std::vector<cutils::TGeometricDatasComposite> groups;
    // All versions are converted with the same single round aperture, so the pen numbers in the
    // figure texts can be compared between them.
    std::vector<cutils::TAperture> apertures(1);
    apertures[0].number = 10;
    apertures[0].kind = cutils::apCircle;
    apertures[0].size1 = 0.1;
    splines = 0;
    // Counts the SPLINE entities of the document itself, before conversion, where their kind can
    // still be told. Each comparison adds 0 or 1.
    for (const auto& record : document.entities.entities)
        splines += record->entity_code == cutils::dxfSpline;
    cutils::ConvertDXFDocument(document, groups, 1.0, apertures);
    std::multiset<std::string> out;
    // Rounds to millionths and prints a whole number, so 1.2345674 gives 1234567. Differences in
    // the last digits between two versions then do not make two figures, and a tiny negative value
    // prints as 0.
    const auto round = [](double v) { return std::to_string(std::llround(v * 1e6)); };
    for (const auto& group : groups) {
        for (const auto& figure : group.figures) {
            std::ostringstream text;
            text << group.name << ' ' << figure.first << ' ' << figure.third.kind();
            const auto& prim = figure.third;
            if (prim.kind() == cutils::TComposite2Prim::kChain) {
                text << ' ' << prim.chain().closed << prim.chain().filled;
                const bool board_edge = group.name == "OUTLINE" && prim.chain().closed;
                for (const auto& v : prim.chain().arcs) {
                    // Corners with radius 0 add their own point, while an arc adds its full circle
                    // even if it sweeps only a part of it. An open chain on OUTLINE goes into
                    // neither box.
                    if (board_edge || group.name != "OUTLINE")
                        (board_edge ? outline : inner).add(v.center.x(), v.center.y(), v.radius);
                }
                for (const auto& v : prim.chain().arcs)
                    text << " (" << round(v.point0().x()) << ',' << round(v.point0().y()) << ','
                         << round(v.point1().x()) << ',' << round(v.point1().y()) << ','
                         << round(v.radius) << ')';
            } else if (prim.kind() == cutils::TComposite2Prim::kText) {
                text << ' ' << prim.text().text() << ' ' << round(prim.text().point().x()) << ','
                     << round(prim.text().point().y());
            }
            // A multiset keeps repeats, so a figure drawn twice in one version and once in another
            // still shows as a difference.
            out.insert(text.str());
        }
    }
    return out;
}

TEST(DxfCorpus, ThreeVersionsOfOneBoardGiveTheSameFigures) {
    const fs::path folder = fs::path(QX_CORPUS_DIR) / "dxf";
    if (!fs::exists(folder / "board_AC1009.dxf"))
        GTEST_SKIP() << "no board drawings under " << folder;
    std::size_t splines_1009 = 0, splines_1015 = 0, splines_1018 = 0;
    Box outline, inner, unused;
    const auto r12 = figure_texts(folder / "board_AC1009.dxf", splines_1009, outline, inner);
    const auto r2000 = figure_texts(folder / "board_AC1015.dxf", splines_1015, unused, unused);
    const auto r2004 = figure_texts(folder / "board_AC1018.dxf", splines_1018, unused, unused);
    // The copper and the holes of the board, mirrored and turned pad pairs among them, lie
    // on the board.
    EXPECT_LT(outline.x0, outline.x1);
    EXPECT_TRUE(outline.holds(inner));
    EXPECT_EQ(r2000, r2004);
    // The older version has no SPLINE: every other figure is the same.
    std::vector<std::string> only_newer;
    // set_difference needs sorted input, which the multisets give, and it respects repeats: a text
    // found three times in the newer drawing and twice in the older one is left over once.
    std::set_difference(r2000.begin(), r2000.end(), r12.begin(), r12.end(),
                        std::back_inserter(only_newer));
    std::vector<std::string> only_older;
    std::set_difference(r12.begin(), r12.end(), r2000.begin(), r2000.end(),
                        std::back_inserter(only_older));
    EXPECT_TRUE(only_older.empty());
    EXPECT_EQ(splines_1009, 0u);
    // Each SPLINE must account for exactly one extra figure. One that was dropped, or split into
    // several figures, breaks this equality.
    EXPECT_EQ(only_newer.size(), splines_1015);
    // Guards the comparisons above, which would also hold between drawings that convert to
    // nothing.
    EXPECT_GT(r12.size(), 20u);
}

} // namespace
