// Every Gerber file of the corpus read two ways: by Lumora (the Gerber load into the document,
// then the file the isolation contour hands the engine, and the file Save Gerber writes) and by
// the engine alone through its C interface. The engine paints each reading on cells of about 0.01
// mm; Lumora's pictures must agree with the engine's within 0.5 % of its dark cells. The files that
// still differ for a known reason stand in a table below, each with its reason, and are
// reported rather than checked.

#include "engine/plexam.h"
#include "tests/engine/gerber_road/engine_picture.h"
#include "tests/engine/gerber_road/lumora_road.h"
#include "tests/engine/gerber_road/road_corpus.h"

#include "platform/user_services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A cell near 0.01 mm that no round size of inch or millimetre artwork divides into halves, so
// that no outline runs along cell centres, where the least rounding turns a row of cells.
constexpr double kCell = 0.0099;     // millimetres
constexpr double kAgreement = 0.005; // differing cells per dark cell of the engine's picture

// Files whose pictures still differ, with the reason. Each names the fault that keeps it here;
// once mended, the file agrees and its line goes.
struct KnownDifference {
    const char* file; // path in the corpus
    const char* reason;
};
const KnownDifference kKnownDifferences[] = {
    {"gerbv/test-inputs/test-layer-knockout-2.gbx",
     "a knockout by its margin alone (KOCK0.5): Lumora's reader does not apply it; the engine "
     "clears the box of the whole image, the figures before the knockout included"},
    {"gerbv/test-inputs/test-layer-mode-1.gbx",
     "the unit changes inside the file (MO several times, G70 and G71): Lumora's reader takes "
     "one unit per file for its coordinates and apertures"},
};

const char* known_reason(const std::string& name) {
    for (const KnownDifference& k : kKnownDifferences)
        if (name == k.file)
            return k.reason;
    return nullptr;
}

class GerberRoadCorpus : public road::CorpusFileTest {
protected:
    // The engine's picture of a file read into a layer of its own.
    road::Picture Picture(int32_t layer, const std::string& path) {
        if (!road::engine_load(layer, path))
            return road::Picture{};
        road::Picture picture = road::paint_layer(layer, kCell);
        plexam_layer_delete(layer);
        return picture;
    }

    // Holds Lumora's picture against the engine's: within the agreement, or in the table.
    void Expect(const road::Picture& engine, const road::Picture& lumora, const char* road) {
        ASSERT_TRUE(lumora.painted) << road << ": the engine cannot read Lumora's file";
        const road::Difference d = road::compare(engine, lumora);
        const std::string name = road::corpus_name(GetParam());
        RecordProperty(std::string(road) + "_differing_share", std::to_string(d.share()));
        std::printf("%s %s: %lld of %lld dark cells differ (%.4f %%; %lld lit in one only)\n",
                    name.c_str(), road, static_cast<long long>(d.differing),
                    static_cast<long long>(d.first), 100 * d.share(),
                    static_cast<long long>(d.raw));
        if (const char* reason = known_reason(name)) {
            if (d.share() <= kAgreement)
                std::printf("%s now agrees (%s): its line can go\n", name.c_str(), reason);
            else
                std::printf("%s still differs: %s\n", name.c_str(), reason);
            return;
        }
        EXPECT_LE(d.share(), kAgreement) << name << " " << road << ": " << d.differing << " of "
                                         << d.first << " dark cells differ";
    }

    testing_support::TempDir dir_;
};

TEST_P(GerberRoadCorpus, LumoraReadsAsTheEngineDoes) {
    if (loaded_ == road::LumoraDocument::Loaded::kRefused)
        GTEST_SKIP() << road::corpus_name(GetParam()) << " is not compared: " << why_;

    const road::Picture engine =
        Picture(1, document_.EngineSource(GetParam(), dir_.file("stated.gbr")));
    ASSERT_TRUE(engine.painted) << "the engine cannot read the file";
    if (loaded_ == road::LumoraDocument::Loaded::kNothing) {
        // Lumora finds no figure: neither may the engine.
        Expect(engine, road::Picture{kCell, true, {}}, "load");
        return;
    }

    const std::string contour_file = dir_.file("contour_in.gbr");
    ASSERT_TRUE(document_.WriteEngineFile(contour_file));
    Expect(engine, Picture(2, contour_file), "contour");

    const std::string saved_file = dir_.file("saved.gbr");
    if (!document_.SaveGerber(saved_file))
        return; // a layer without paths: Save Gerber writes no file
    Expect(engine, Picture(3, saved_file), "save");
}

INSTANTIATE_TEST_SUITE_P(Corpus, GerberRoadCorpus,
                         ::testing::ValuesIn(road::corpus_cases(road::corpus_gerber_files())),
                         road::case_name);

} // namespace
