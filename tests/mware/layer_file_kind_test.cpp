// What a board file holds, as the loads without a dialog decide it: the X2 attribute first,
// then the usual file names of KiCad, Eagle and Altium, then the content; and every KiCad file
// of the corpus taken for what its plot made it, by its attribute and by its name alike.

#include "mware/layer_file_kind.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using mware::TLayerFileKind;
using mware::TLayerKindSource;

TEST(LayerFileKind, FileFunctionsOfTheX2Attribute) {
    const std::pair<const char*, TLayerFileKind> cases[] = {
        {"Copper,L1,Top", TLayerFileKind::CopperTop},
        {"Copper,L2,Bot", TLayerFileKind::CopperBottom},
        {"Copper,L4,Bot,Signal", TLayerFileKind::CopperBottom},
        {"Copper,L2,Inr", TLayerFileKind::Other},
        {"Profile,NP", TLayerFileKind::Outline},
        {"Plated,1,2,PTH", TLayerFileKind::Drill},
        {"NonPlated,1,2,NPTH,Drill", TLayerFileKind::Drill},
        {"Soldermask,Top", TLayerFileKind::Other},
        {"Legend,Bot", TLayerFileKind::Other},
        {"Paste,Top", TLayerFileKind::Other},
        {"copper,l1,top", TLayerFileKind::CopperTop},
        {"Something,Else", TLayerFileKind::Unknown},
        {"", TLayerFileKind::Unknown},
    };
    for (const auto& [value, kind] : cases)
        EXPECT_EQ(mware::LayerKindOfFileFunction(value), kind) << value;
}

TEST(LayerFileKind, TheUsualFileNames) {
    const std::pair<const char*, TLayerFileKind> cases[] = {
        {"a/board.GTL", TLayerFileKind::CopperTop},
        {"board.cmp", TLayerFileKind::CopperTop},
        {"b-F_Cu.gbr", TLayerFileKind::CopperTop},
        {"b-F.Cu.gbr", TLayerFileKind::CopperTop},
        {"board.gbl", TLayerFileKind::CopperBottom},
        {"board.sol", TLayerFileKind::CopperBottom},
        {"b-B_Cu.gbr", TLayerFileKind::CopperBottom},
        {"board.GKO", TLayerFileKind::Outline},
        {"board.gm1", TLayerFileKind::Outline},
        {"board.bor", TLayerFileKind::Outline},
        {"b-Edge_Cuts.gbr", TLayerFileKind::Outline},
        {"hell.outline.gbr", TLayerFileKind::Outline},
        {"board.drl", TLayerFileKind::Drill},
        {"board.XLN", TLayerFileKind::Drill},
        {"board.drd", TLayerFileKind::Drill},
        {"b-PTH-drl.gbr", TLayerFileKind::Drill},
        {"board.gts", TLayerFileKind::Other},
        {"board.plc", TLayerFileKind::Other},
        {"b-F_SilkS.gbr", TLayerFileKind::Other},
        {"b-In1_Cu.gbr", TLayerFileKind::Other},
        {"b-User_Drawings.gbr", TLayerFileKind::Other},
        {"board.gbr", TLayerFileKind::Unknown},
        {"my-board.gbr", TLayerFileKind::Unknown},
        {"board.txt", TLayerFileKind::Unknown},
        {"b-In1_Cu.g2", TLayerFileKind::Other},
        {"board.GP1", TLayerFileKind::Other},
        {"board.g", TLayerFileKind::Unknown},
        {"board.gx1", TLayerFileKind::Unknown},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(mware::LayerKindOfFileName(name), kind) << name;
}

class LayerFileContent : public testing::Test {
protected:
    mware::TLayerFileClass Classify(const std::string& name, const std::string& bytes) {
        const std::string path = dir_.file(name);
        testing_support::write_file(path, bytes);
        return mware::ClassifyLayerFile(path);
    }
    testing_support::TempDir dir_;
};

TEST_F(LayerFileContent, TheAttributeWinsOverTheNameAndTheNameOverTheContent) {
    const std::string pads = "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,1*%\nD10*\nX1Y1D03*\nM02*\n";
    // An outline's name, top copper's attribute.
    const auto by_attribute = Classify("board.gko", "%TF.FileFunction,Copper,L1,Top*%\n" + pads);
    EXPECT_EQ(by_attribute.kind, TLayerFileKind::CopperTop);
    EXPECT_EQ(by_attribute.source, TLayerKindSource::Attribute);
    EXPECT_EQ(by_attribute.evidence, "Copper,L1,Top");
    EXPECT_EQ(by_attribute.format, cutils::kFileKindGerber);
    // The older comment form of the attribute.
    EXPECT_EQ(Classify("x.gbr", "G04 #@! TF.FileFunction,Profile,NP*\n" + pads).kind,
              TLayerFileKind::Outline);
    const auto by_name = Classify("board.gbl", pads);
    EXPECT_EQ(by_name.kind, TLayerFileKind::CopperBottom);
    EXPECT_EQ(by_name.source, TLayerKindSource::FileName);
    const auto by_content = Classify("x.gbr", pads);
    EXPECT_EQ(by_content.kind, TLayerFileKind::CopperTop);
    EXPECT_EQ(by_content.source, TLayerKindSource::Content);
}

TEST_F(LayerFileContent, ContentTellsDrillsOutlinesAndCopperApart) {
    const struct {
        const char* bytes;
        TLayerFileKind kind;
    } cases[] = {
        {"M48\nMETRIC\nT1C0.8\n%\nT1\nX1.0Y1.0\nM30\n", TLayerFileKind::Drill},
        {"%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.1*%\nD10*\nX0Y0D02*\nX1000000Y0D01*\n"
         "X1000000Y1000000D01*\nX0Y0D01*\nM02*\n",
         TLayerFileKind::Outline},
        {"%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.1*%\n%ADD11C,0.3*%\nD10*\nX0Y0D02*\nX1Y0D01*\n"
         "D11*\nX0Y0D02*\nX1Y1D01*\nM02*\n",
         TLayerFileKind::CopperTop},
        {"%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.1*%\nG36*\nX0Y0D02*\nX1Y0D01*\nX0Y1D01*\nG37*\n"
         "D10*\nX5Y5D02*\nX6Y6D01*\nM02*\n",
         TLayerFileKind::CopperTop},
        {"just some text\nof two lines\n", TLayerFileKind::Unknown},
    };
    for (const auto& c : cases) {
        const mware::TLayerFileClass found = Classify("file.dat", c.bytes);
        EXPECT_EQ(found.kind, c.kind) << c.bytes << " (" << found.evidence << ")";
        EXPECT_EQ(found.source, TLayerKindSource::Content);
    }
    const mware::TLayerFileClass missing = mware::ClassifyLayerFile(dir_.file("nowhere.gbr"));
    EXPECT_EQ(missing.kind, TLayerFileKind::Unknown);
    EXPECT_EQ(missing.evidence, "cannot be read");
}

TEST(LayerFileKindCorpus, EveryKicadPlotIsTakenForItsLayer) {
    const fs::path root = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::is_directory(root))
        GTEST_SKIP() << "the corpus (" << QX_CORPUS_DIR << ") is absent";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".dxf")
            continue;
        const std::string name = entry.path().filename().string();
        const std::string folder = entry.path().parent_path().filename().string();
        TLayerFileKind expected = TLayerFileKind::Other;
        if (name.find("F_Cu") != std::string::npos)
            expected = TLayerFileKind::CopperTop;
        else if (name.find("B_Cu") != std::string::npos)
            expected = TLayerFileKind::CopperBottom;
        else if (name.find("Edge_Cuts") != std::string::npos)
            expected = TLayerFileKind::Outline;
        else if (folder.rfind("drill_", 0) == 0)
            expected = TLayerFileKind::Drill;
        const mware::TLayerFileClass found = mware::ClassifyLayerFile(entry.path().string());
        EXPECT_EQ(found.kind, expected) << entry.path();
        // KiCad writes the attribute into every plot and drill file; its names alone say the
        // same.
        EXPECT_EQ(found.source, TLayerKindSource::Attribute) << entry.path();
        EXPECT_EQ(mware::LayerKindOfFileName(entry.path().string()), expected) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 50);
}

} // namespace
