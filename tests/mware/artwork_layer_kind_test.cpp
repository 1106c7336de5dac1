// The kind of a Gerber plot from its X2 file function and from the names KiCad, Eagle and
// Altium give their plots, the layer type that kind gives the loaded layer, and the board a
// plot belongs to: on tables of cases, on the two-layer test board in its every form, and on
// the KiCad plots of the corpus.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mware/artwork_layer_kind.h"
#include "support/temp_dir.h"
#include "support/two_layer_board.h"

namespace {

using mware::ArtworkKind;

TEST(ArtworkLayerKind, TheFileFunctionNamesTheKind) {
    const std::pair<const char*, ArtworkKind> cases[] = {
        {"Copper,L1,Top", ArtworkKind::copper_top},
        {"Copper,L2,Bot", ArtworkKind::copper_bottom},
        {"Copper,L4,Bot,Signal", ArtworkKind::copper_bottom},
        {"copper,l1,top", ArtworkKind::copper_top},
        {"Copper,L2,Inr", ArtworkKind::copper_inner},
        {"Copper,L1", ArtworkKind::unknown},
        {"Profile,NP", ArtworkKind::outline},
        {"Soldermask,Top", ArtworkKind::solder_mask},
        {"Legend,Bot", ArtworkKind::legend},
        {"Paste,Top", ArtworkKind::paste},
        {"Plated,1,2,PTH", ArtworkKind::drill},
        {"NonPlated,1,2,NPTH", ArtworkKind::drill},
        {"AssemblyDrawing,Top", ArtworkKind::other},
        {"", ArtworkKind::unknown},
    };
    for (const auto& [function, kind] : cases)
        EXPECT_EQ(mware::ArtworkKindOfFunction(function), kind) << function;
}

TEST(ArtworkLayerKind, ThePlotNamesOfKiCadEagleAndAltiumNameTheKind) {
    const std::pair<const char*, ArtworkKind> cases[] = {
        {"/b/amp-F_Cu.gbr", ArtworkKind::copper_top},
        {"/b/amp-B_Cu.gbr", ArtworkKind::copper_bottom},
        {"amp-F.Cu.gtl", ArtworkKind::copper_top},
        {"/b/amp-Edge_Cuts.gbr", ArtworkKind::outline},
        {"amp-F_Mask.gbr", ArtworkKind::solder_mask},
        {"amp-B_SilkS.gbr", ArtworkKind::legend},
        {"amp-F_Silkscreen.gbr", ArtworkKind::legend},
        {"amp-B_Paste.gbr", ArtworkKind::paste},
        {"AMP.GTL", ArtworkKind::copper_top},
        {"amp.gbl", ArtworkKind::copper_bottom},
        {"amp.GKO", ArtworkKind::outline},
        {"amp.gm1", ArtworkKind::outline},
        {"amp.cmp", ArtworkKind::copper_top},
        {"amp.sol", ArtworkKind::copper_bottom},
        {"amp.dim", ArtworkKind::outline},
        {"amp.drl", ArtworkKind::drill},
        {"amp.gbr", ArtworkKind::unknown},
        {"-F_Cu.gbr", ArtworkKind::unknown}, // no board name before the layer's part
        {"F_Cu", ArtworkKind::unknown},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(mware::ArtworkKindOfName(name), kind) << name;
}

TEST(ArtworkLayerKind, TheAttributeIsFoundInEitherFormBeforeTheData) {
    const std::pair<const char*, const char*> cases[] = {
        {"%FSLAX46Y46*%\n%TF.FileFunction,Copper,L2,Bot*%\nX0Y0D02*\n", "Copper,L2,Bot"},
        {"G04 #@! TF.FileFunction,Profile,NP*\n%MOMM*%\n", "Profile,NP"},
        {"G04 TF.FileFunction,Copper,L1,Top is no attribute*\n", ""},
        {"%TF.GenerationSoftware,KiCad*%\n%MOMM*%\nX0Y0D02*\n", ""},
        {"", ""},
    };
    for (const auto& [text, function] : cases) {
        std::istringstream file(text);
        EXPECT_EQ(mware::FileFunctionOf(file), function) << text;
    }
}

TEST(ArtworkLayerKind, TheConversionsLayerTypesOfCopperAndOutline) {
    EXPECT_EQ(mware::LayerTypeOfArtwork(ArtworkKind::copper_top), 1);
    EXPECT_EQ(mware::LayerTypeOfArtwork(ArtworkKind::copper_bottom), 2);
    EXPECT_EQ(mware::LayerTypeOfArtwork(ArtworkKind::outline), 4);
    for (const ArtworkKind kind :
         {ArtworkKind::unknown, ArtworkKind::copper_inner, ArtworkKind::solder_mask,
          ArtworkKind::legend, ArtworkKind::paste, ArtworkKind::drill, ArtworkKind::other})
        EXPECT_EQ(mware::LayerTypeOfArtwork(kind), 0) << static_cast<int>(kind);
}

TEST(ArtworkLayerKind, ThePlotsOfOneBoardShareTheBoardsName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/b/amp-F_Cu.gbr", "/b/amp"},   {"/b/amp-Edge_Cuts.gbr", "/b/amp"},
        {"/b/amp.GTL", "/b/amp"},        {"/b/amp-rev2-B_Cu.gbl", "/b/amp-rev2"},
        {"/b/amp.gbr", "/b/amp"},        {"amp", "amp"},
        {"/b.x/amp-F_Cu", "/b.x/amp"},
    };
    for (const auto& [path, board] : cases)
        EXPECT_EQ(mware::BoardNameOfPlot(path), board) << path;
}

TEST(ArtworkLayerKind, EveryFormOfTheTestBoardIsKnownByItsAttributesOrItsNames) {
    testing_support::TempDir folder;
    for (const bool x2 : {true, false})
        for (const bool kicad : {true, false}) {
            testing_support::BoardFileOptions options;
            options.x2_attributes = x2;
            options.kicad_names = kicad;
            options.name = std::string("board") + (x2 ? "x2" : "") + (kicad ? "kicad" : "protel");
            const testing_support::BoardFiles files =
                testing_support::WriteTwoLayerBoard(folder.path(), options);
            const std::string what = options.name;
            EXPECT_EQ(mware::ArtworkKindOfFile(files.top_copper), ArtworkKind::copper_top) << what;
            EXPECT_EQ(mware::ArtworkKindOfFile(files.bottom_copper), ArtworkKind::copper_bottom)
                << what;
            EXPECT_EQ(mware::ArtworkKindOfFile(files.outline), ArtworkKind::outline) << what;
            for (const std::string& file : {files.top_copper, files.bottom_copper, files.outline})
                EXPECT_EQ(mware::BoardNameOfPlot(file), folder.file(options.name)) << file;
        }
}

TEST(ArtworkLayerKind, TheAttributeGoesBeforeAMisleadingName) {
    testing_support::TempDir folder;
    const std::string path = folder.file("amp-F_Cu.gbr");
    std::ofstream(path) << "%TF.FileFunction,Copper,L2,Bot*%\n%FSLAX46Y46*%\n";
    EXPECT_EQ(mware::ArtworkKindOfFile(path), ArtworkKind::copper_bottom);
    EXPECT_EQ(mware::ArtworkKindOfFile(folder.file("missing-Edge_Cuts.gbr")),
              ArtworkKind::outline)
        << "an unreadable file is known by its name";
}

TEST(ArtworkLayerKind, TheKiCadPlotsOfTheCorpus) {
    namespace fs = std::filesystem;
    const fs::path kicad = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(kicad))
        GTEST_SKIP() << "the corpus is not at " << QX_CORPUS_DIR;
    int plots = 0;
    for (const fs::directory_entry& board : fs::directory_iterator(kicad))
        for (const char* form : {"rs274x", "x2"}) {
            const fs::path folder = board.path() / form;
            if (!fs::is_directory(folder))
                continue;
            for (const fs::directory_entry& plot : fs::directory_iterator(folder)) {
                const std::string name = plot.path().filename().string();
                const std::string path = plot.path().string();
                const std::pair<const char*, ArtworkKind> parts[] = {
                    {"-F_Cu.", ArtworkKind::copper_top},
                    {"-B_Cu.", ArtworkKind::copper_bottom},
                    {"-Edge_Cuts.", ArtworkKind::outline}};
                for (const auto& [part, kind] : parts) {
                    const std::size_t at = name.find(part);
                    if (at == std::string::npos)
                        continue;
                    ++plots;
                    EXPECT_EQ(mware::ArtworkKindOfFile(path), kind) << path;
                    EXPECT_EQ(mware::BoardNameOfPlot(path), (folder / name.substr(0, at)).string())
                        << path;
                }
            }
        }
    EXPECT_GT(plots, 0) << "no copper or outline plot in " << kicad;
}

} // namespace
