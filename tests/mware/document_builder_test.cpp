// The document builder of the TRACE/PAD and DOS-table imports: layer numbers to layers, chains
// into polylines (closed and filled only when they close, turned to their polarity, split at
// gaps, flashes, texts and pen changes), open polylines of the contour board merged, tables and
// land combinations committed, and nothing in the document before Commit.

#include "database_fixture.h"

#include "mware/document_builder.h"

#include "usrcl/geometric2/chain_area.h"

#include <boost/variant.hpp>

#include <cmath>

namespace {

using namespace db_test;

// Feeds the import builder through its Put calls and checks what it gathers, then what Commit
// writes to the database. Gathered figures wait in pending(), keyed by board and layer handle; a
// single line or arc arrives there as its own element, while the lines of a chain are turned into
// elements when the chain is ended. Most tests look at this waiting list and never commit. Tests
// that run a table of rows make a new builder for each row, so that every row starts with an empty
// list.
constexpr double kPi = 3.14159265358979323846;

// The host carries the addresses of the database, the snapshot and the conditions, so these must
// live as long as the builder works with them. The builder is declared last and is therefore
// destroyed first.
class document_builder : public database_fixture {
public:
    // Replaces the base set-up without calling it, so the database is initialised once, from these
    // four templates and not from the two sample ones.
    void SetUp() override {
        mware::TCadFolder art(mware::tbSystem, "Artwork");
        art.layers = {mware::TCadLayer(mware::tcUser, "Top"),
                      mware::TCadLayer(mware::tcUser, "Bottom")};
        // The table sizes matter to the commit test: three apertures here are replaced by two,
        // while the four of the process board must stay.
        art.apertures.resize(3);
        mware::TCadFolder drill(mware::tbDrill, "Drill");
        drill.layers = {mware::TCadLayer(mware::tcDrill, "Drill")};
        mware::TCadFolder cam(mware::tbProcsCont, "Process");
        cam.apertures.resize(4);
        cam.layers = {mware::TCadLayer(mware::tcProcsTop, "Mill_Top"),
                      mware::TCadLayer(7, "Mill_Bottom")};
        mware::TCadFolder support(4, "Support");
        support.layers = {mware::TCadLayer(12, "Supp_Top"), mware::TCadLayer(13, "Supp_Bottom")};
        std::vector<mware::TCadFolder> templates{art, drill, cam, support};
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        host.db = &db;
        host.props = &props;
        host.conditions = &conditions;
        builder = std::make_unique<mware::TMWDBBuilder2>(host);
    }

    // (board handle, layer handle) of a layer number.
    std::pair<int, int> layer_of(int lay_no, bool secondary = false) {
        // A layer number can resolve to two targets. The second pair is where the support layers 8
        // and 9 send their filled chains.
        std::int32_t bh = 0, lh = 0, bh2 = 0, lh2 = 0;
        bool nonfill = false;
        EXPECT_TRUE(builder->GetLayerHandles(lay_no, bh, lh, bh2, lh2, nonfill)) << lay_no;
        return secondary ? std::make_pair(bh2, lh2) : std::make_pair(bh, lh);
    }

    const std::vector<mware::PendingElement>& pending(int lay_no, bool secondary = false) {
        // The function returns a reference, so a layer with nothing gathered needs an empty list
        // that outlives the call. Otherwise the reference points into the builder and must be
        // fetched again after the builder is replaced.
        static const std::vector<mware::PendingElement> none;
        const auto found = builder->pending().find(layer_of(lay_no, secondary));
        return found == builder->pending().end() ? none : found->second;
    }

    // A square of four lines from (x, y), side 1, counter-clockwise unless asked.
    void square(int lay_no, double x, double y, bool clockwise = false, double gap = 0.0,
                int pen = 0) {
        std::vector<point> p = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
        if (clockwise)
            std::reverse(p.begin(), p.end());
        // The modulo leads the fourth line back to the first corner. A gap moves just the start of
        // the third line, so the square breaks in one place, between its second and third line.
        for (int i = 0; i < 4; ++i) {
            const point& a = p[static_cast<std::size_t>(i)];
            const point& b = p[static_cast<std::size_t>((i + 1) % 4)];
            // The third line starts `gap` to the right of where the second ends.
            const point start = i == 2 ? point(a.x() + gap, a.y()) : a;
            builder->PutLine(lay_no, pen, start.x(), start.y(), b.x(), b.y());
        }
    }

    mware::TMWDBBuilderHost host;
    mware::TMWConditions conditions;
    std::unique_ptr<mware::TMWDBBuilder2> builder;
};

const chain& chain_of(const mware::PendingElement& e) {
    return e.prim.chain();
}

TEST_F(document_builder, LayerNumbersNameTheirLayers) {
    // Several numbers share a layer: 3 with 5, 4 with 6, 8 with 10 and 9 with 11.
    EXPECT_EQ(layer_of(3), layer_of(5));
    EXPECT_EQ(layer_of(4), layer_of(6));
    EXPECT_EQ(layer_of(8), layer_of(10));
    EXPECT_EQ(layer_of(9), layer_of(11));
    EXPECT_EQ(layer_of(8, true), layer_of(0));
    EXPECT_EQ(layer_of(9, true), layer_of(1));
    EXPECT_NE(layer_of(0), layer_of(1));
    std::int32_t bh = 0, lh = 0, bh2 = 0, lh2 = 0;
    bool nonfill = false;
    // 12 and -2 match no layer at all, whereas 7 fails because this database has no board for it;
    // a Put call on such a number returns false.
    EXPECT_FALSE(builder->GetLayerHandles(12, bh, lh, bh2, lh2, nonfill));
    EXPECT_FALSE(builder->GetLayerHandles(-2, bh, lh, bh2, lh2, nonfill));
    EXPECT_FALSE(builder->GetLayerHandles(7, bh, lh, bh2, lh2, nonfill)); // no routing board
    EXPECT_FALSE(builder->PutLine(7, 0, 0, 0, 1, 1));
    ASSERT_TRUE(builder->GetLayerHandles(2, bh, lh, bh2, lh2, nonfill));
    EXPECT_TRUE(nonfill);
}

TEST_F(document_builder, SinglesOutsideAChainAreOpenPolylines) {
    builder->PutLine(0, 1, 0, 0, 2, 0);
    builder->PutArc(0, 1, 0, 0, 1, 0, 90);
    const auto& list = pending(0);
    ASSERT_EQ(list.size(), 2u);
    // A line is stored as two corner vertices, an arc as one vertex that holds both its angles.
    // The angles come in as degrees and are kept in radians, so 90 becomes half of pi.
    EXPECT_EQ(chain_of(list[0]).arcs.size(), 2u);
    EXPECT_EQ(chain_of(list[1]).arcs.size(), 1u);
    EXPECT_NEAR(chain_of(list[1]).arcs[0].angle1(), kPi / 2, 1e-15);
    for (const auto& e : list) {
        EXPECT_FALSE(chain_of(e).closed);
        EXPECT_EQ(e.pen, 1);
        // Outside a chain link_a is -1; the chain elements of the next test have 0 there.
        EXPECT_EQ(e.link_a, -1);
    }
}

TEST_F(document_builder, ClosedChainsTakeTheOrientationOfTheirPolarity) {
    struct row {
        bool clockwise;
        int fill;
        bool negative;
    };
    // Fill 1 asks for a positive figure, which must run counter-clockwise with an area above zero,
    // and fill -1 for a negative one, which must run clockwise. The second and third rows arrive
    // the wrong way round and have to be turned; the first and last already fit.
    const row rows[] = {{false, 1, false}, {true, 1, false}, {false, -1, true}, {true, -1, true}};
    for (const row& r : rows) {
        builder = std::make_unique<mware::TMWDBBuilder2>(host);
        builder->BeginChain(0, 0, 0, r.fill);
        square(0, 0, 0, r.clockwise);
        builder->EndChain();
        const auto& list = pending(0);
        ASSERT_EQ(list.size(), 1u);
        const chain& c = chain_of(list[0]);
        // Four lines give two corners each. The corners shared by neighbouring lines are kept
        // twice here, unlike in MergeOpenChains.
        EXPECT_EQ(c.arcs.size(), 8u);
        EXPECT_TRUE(c.closed && c.filled);
        EXPECT_EQ(c.negative, r.negative);
        EXPECT_EQ(usrcl::geometric::area(c) < 0, r.negative);
        EXPECT_EQ(list[0].link_a, 0);
    }
}

TEST_F(document_builder, ContourLayersTakeNoFill) {
    // Fill 1 is asked for, but the contour layer ignores it: the square stays closed and loses
    // just the filling. The third argument, 2, comes back as the story.
    builder->BeginChain(3, 0, 2, 1);
    square(3, 0, 0);
    builder->EndChain();
    const auto& list = pending(3);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(chain_of(list[0]).closed);
    EXPECT_FALSE(chain_of(list[0]).filled);
    EXPECT_EQ(list[0].story, 2);
}

TEST_F(document_builder, GapsSplitAChainIntoOpenParts) {
    struct row {
        double gap;
        std::size_t parts;
    };
    // A step of 0.001 still counts as joined and gives one closed square. At 0.002 the first two
    // lines form one part and the last two another, and both are open although the fourth line
    // ends where the first began.
    for (const row& r : {row{0.002, 2}, row{0.001, 1}}) {
        builder = std::make_unique<mware::TMWDBBuilder2>(host);
        builder->BeginChain(0, 0, 0, 1);
        square(0, 0, 0, false, r.gap);
        builder->EndChain();
        const auto& list = pending(0);
        ASSERT_EQ(list.size(), r.parts) << r.gap;
        for (const auto& e : list)
            EXPECT_EQ(chain_of(e).closed, r.parts == 1) << r.gap;
    }
    // A closed chain whose end misses its start: one open part.
    builder = std::make_unique<mware::TMWDBBuilder2>(host);
    // The lines run from (0,0) to (1,1), so the requested fill cannot be honoured, and the part is
    // neither closed nor filled.
    builder->BeginChain(0, 0, 0, 1);
    builder->PutLine(0, 0, 0, 0, 1, 0);
    builder->PutLine(0, 0, 1, 0, 1, 1);
    builder->EndChain();
    ASSERT_EQ(pending(0).size(), 1u);
    EXPECT_FALSE(chain_of(pending(0)[0]).closed);
    EXPECT_FALSE(chain_of(pending(0)[0]).filled);
}

TEST_F(document_builder, FlashOrPenChangeEndsThePartGathered) {
    builder->BeginChain(0, 0, 0, 1);
    builder->PutLine(0, 0, 0, 0, 1, 0);
    builder->PutFlash(0, 2, 5, 5, 90);
    builder->PutLine(0, 0, 1, 0, 1, 1);
    builder->PutLine(0, 1, 1, 1, 0, 1); // another pen
    builder->EndChain();
    // The elements keep the order of the calls: first line, flash, second line, third line. The
    // first two lines meet at (1,0) but are separate parts because the flash came between them.
    const auto& list = pending(0);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].prim.kind(), cutils::TComposite2Prim::kChain);
    EXPECT_EQ(list[1].prim.kind(), cutils::TComposite2Prim::kFlash);
    EXPECT_DOUBLE_EQ(list[1].prim.flash().angle, 1.5707963267948966);
    EXPECT_FALSE(chain_of(list[2]).closed || chain_of(list[2]).filled);
    EXPECT_EQ(list[2].pen, 0);
    EXPECT_EQ(list[3].pen, 1);
}

TEST_F(document_builder, UnendedChainsAddNothing) {
    builder->BeginChain(0, 0, 0, 0);
    builder->PutLine(0, 0, 0, 0, 1, 0);
    builder->BeginChain(0, 1, 0, 0); // discards the first chain's line
    builder->PutLine(0, 0, 5, 5, 6, 5);
    builder->EndChain();
    ASSERT_EQ(pending(0).size(), 1u);
    EXPECT_DOUBLE_EQ(chain_of(pending(0)[0]).arcs[0].point0().x(), 5.0);
    builder->BeginChain(0, 1, 0, 0);
    builder->PutLine(0, 0, 7, 7, 8, 8);
    // Counts the patterns in the database itself. The chain to (8,8) is still open at Commit and
    // is left out without failing it, so just the line from (5,5) is added.
    const std::size_t before = layer(layer_of(0).first, layer_of(0).second).patterns().size();
    ASSERT_TRUE(builder->Commit());
    EXPECT_EQ(layer(layer_of(0).first, layer_of(0).second).patterns().size(), before + 1);
}

TEST_F(document_builder, TextStylesAndAlignments) {
    struct row {
        int style, expected;
    };
    // A style is stored one lower than given, so 1 becomes 0 and 16 becomes 15; 0 and 17 lie
    // outside that range and fall back to 0.
    for (const row& r : {row{0, 0}, row{1, 0}, row{16, 15}, row{17, 0}}) {
        builder = std::make_unique<mware::TMWDBBuilder2>(host);
        ASSERT_TRUE(builder->PutText(0, r.style, 2, 1, 2.0, 1.0, 90, 3, 4, "A1"));
        const auto& text = pending(0).at(0).prim.text();
        EXPECT_EQ(text.style(), r.expected) << r.style;
        // A text keeps its angle in degrees, while a flash has it converted to radians.
        EXPECT_DOUBLE_EQ(text.angle(), 90.0);
        EXPECT_EQ(text.valign(), 3);
        EXPECT_EQ(text.halign(), 1);
        // A text is drawn without a pen, which is marked by -1.
        EXPECT_EQ(pending(0).at(0).pen, -1);
    }
    // Layer and style are valid in both calls; the alignments 3 and -1 are what makes the text
    // refused.
    EXPECT_FALSE(builder->PutText(0, 1, 3, 0, 2.0, 1.0, 0, 0, 0, "x"));
    EXPECT_FALSE(builder->PutText(0, 1, 0, -1, 2.0, 1.0, 0, 0, 0, "x"));
}

TEST_F(document_builder, SupportLayersSendFilledChainsToTheArtwork) {
    // The same layer number gives two destinations: the filled square goes to the layer of number
    // 0, and the open line that follows stays on the support layer itself.
    builder->BeginChain(8, 0, 0, 1);
    square(8, 0, 0);
    builder->EndChain();
    builder->BeginChain(8, 1, 0, 0);
    builder->PutLine(8, 0, 0, 0, 1, 0);
    builder->EndChain();
    EXPECT_EQ(pending(0).size(), 1u);
    EXPECT_EQ(pending(8).size(), 1u);
    EXPECT_TRUE(chain_of(pending(0)[0]).filled);
}

TEST_F(document_builder, MergeOpenChainsJoinsRunsOfOnePenAndStory) {
    std::vector<mware::PendingElement> list;
    const auto line = [&](double x0, double x1, int pen) {
        chain c;
        c.arcs.push_back(usrcl::geometric::corner(point(x0, 0)));
        c.arcs.push_back(usrcl::geometric::corner(point(x1, 0)));
        list.push_back({pen, 1, cutils::TComposite2Prim(c), 0, 0});
    };
    line(0, 1, 2);
    // Starts 0.0005 after the end of the line before, near enough to join; the corner already
    // there, (1,0), is the one that stays.
    line(1.0005, 2, 2);
    line(2, 3, 2);
    // Touches the run at (3,0) but has another pen, so it remains an element of its own.
    line(3, 4, 3);
    mware::MergeOpenChains(list);
    ASSERT_EQ(list.size(), 2u);
    const auto& merged = chain_of(list[0]).arcs;
    ASSERT_EQ(merged.size(), 4u); // (0,0) (1,0) (2,0) (3,0): no repeated corner
    EXPECT_DOUBLE_EQ(merged.back().point0().x(), 3.0);
    EXPECT_EQ(list[1].pen, 3);
}

TEST_F(document_builder, CommitWritesTablesAndFigures) {
    builder->AddArtworkAperture(0, 2, 0.5, 0.5);
    builder->AddArtworkAperture(1, 3, 1.0, 0.4);
    builder->AddDrillAperture(0, 0.8);
    // The combination ends up in two places: as an entry of conditions.Rands, and as one aperture
    // of size 0 in the table of the support board.
    builder->AddRandCombi(2, 1, 1);
    builder->PutFlash(3, 0, 1, 1, 0); // a flash of the contour layer is dropped
    builder->PutFlash(0, 1, 2, 2, 90);
    // Two chains that are each ended on their own but share pen, story and the point (1,0), so
    // that Commit has something to merge. The result has the three corners (0,0), (1,0) and (2,0).
    builder->BeginChain(3, 1, 2, 0);
    builder->PutLine(3, 2, 0, 0, 1, 0);
    builder->EndChain();
    builder->BeginChain(3, 1, 2, 0);
    builder->PutLine(3, 2, 1, 0, 2, 0);
    builder->EndChain();
    ASSERT_TRUE(builder->Commit());

    const auto [art_b, art_l] = layer_of(0);
    const auto& art = layer(art_b, art_l).patterns();
    ASSERT_EQ(art.size(), 1u);
    EXPECT_EQ(art[0].pen_index(), 1u);
    const auto [cam_b, cam_l] = layer_of(3);
    const auto& cam = layer(cam_b, cam_l).patterns();
    ASSERT_EQ(cam.size(), 1u); // the two lines merged, the flash dropped
    EXPECT_EQ(cam[0].story(), 2);
    EXPECT_EQ(boost::get<chain>(cam[0].figure().variant).arcs.size(), 3u);

    // The tables are checked in the snapshot, where boards are found by type. The artwork table
    // had three entries and now has the two that were added.
    for (const auto& board : props.boards) {
        if (board.board_type == mware::tbSystem) {
            ASSERT_EQ(board.apertures.size(), 2u);
            EXPECT_DOUBLE_EQ(board.apertures[1].size2, 0.4);
        }
        if (board.board_type == 4) {
            ASSERT_EQ(board.apertures.size(), 1u);
            EXPECT_EQ(board.apertures[0].size1, 0.0);
        }
        if (board.board_type == mware::tbProcsCont) {
            EXPECT_EQ(board.apertures.size(), 4u); // no outline table handed: kept
        }
    }
    ASSERT_EQ(conditions.Rands.size(), 1u);
    EXPECT_EQ(conditions.Rands[0].Side, 2);
    EXPECT_EQ(conditions.Holes, std::vector<double>{0.8});
}

TEST_F(document_builder, ClearImportLayersEmptiesTheImportBoards) {
    builder->PutLine(0, 0, 0, 0, 1, 0);
    builder->PutLine(3, 0, 0, 0, 1, 0);
    // The lines must reach the database first, because clearing works on committed patterns.
    // Patterns marked as deleted may remain in the layers; the test asks just that none is live.
    ASSERT_TRUE(builder->Commit());
    mware::ClearImportLayers(host);
    for (int lay_no : {0, 3}) {
        const auto [b, l] = layer_of(lay_no);
        for (const auto& p : layer(b, l).patterns())
            EXPECT_FALSE(mware::is_live(p.prop())) << lay_no;
    }
}

TEST_F(document_builder, SlotHoldsOneBuilder) {
    mware::db_builder() = std::make_unique<mware::TMWDBBuilder2>(host);
    mware::db_builder()->PutLine(0, 0, 0, 0, 1, 0);
    // Assigning a new builder destroys the old one together with its gathered line, so nothing
    // carries over from an import that was not committed.
    mware::db_builder() = std::make_unique<mware::TMWDBBuilder2>(host);
    EXPECT_TRUE(mware::db_builder()->pending().empty());
    // The slot lives longer than this test, while its builder was made with the addresses of the
    // fixture's members, so it is emptied before they go.
    mware::db_builder().reset();
}

} // namespace
