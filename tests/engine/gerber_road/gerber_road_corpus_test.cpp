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
// once mended, the file agrees and its line goes. None differs now.
struct KnownDifference {
    const char* file; // path in the corpus
    const char* reason;
};
const std::vector<KnownDifference> kKnownDifferences = {};

const char* known_reason(const std::string& name) {
    for (const KnownDifference& k : kKnownDifferences)
        if (name == k.file)
            return k.reason;
    return nullptr;
}

// Files that state no number format, which a load cannot read without the user's word, with
// why they are not compared alone. Every file Lumora refuses must stand here.
const KnownDifference kNotComparedAlone[] = {
    {"gerbv/examples/ekf/l1.off",
     "RS-274-D data without a format of its own; its CAM reports beside it (ekf.gap, "
     "ekf_08.apt) list the apertures in mils but no coordinate format or zero mode either, so "
     "any reading would be a guess"},
    {"gerbv/test-inputs/include-file-1.gbx",
     "a fragment without format or apertures; it is read and compared as part of "
     "test-include-file-1.gbx, which includes it"},
};

const char* not_compared_reason(const std::string& name) {
    for (const KnownDifference& k : kNotComparedAlone)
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
    const std::string name = road::corpus_name(GetParam());
    if (loaded_ == road::LumoraDocument::Loaded::kRefused) {
        const char* reason = not_compared_reason(name);
        ASSERT_NE(reason, nullptr) << name << " is refused (" << why_
                                   << ") and stands in no list of the files not compared";
        GTEST_SKIP() << name << " is not compared alone (" << why_ << "): " << reason;
    }
    if (const char* reason = not_compared_reason(name))
        ADD_FAILURE() << name << " is read now; its line of the files not compared can go ("
                      << reason << ")";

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
