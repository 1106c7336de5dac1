// Board templates from the layer-name section of a system file.
#include <gtest/gtest.h>

#include <cctype>

#include "app/program_settings.h"
#include "mware/board_templates.h"
#include "mware/contour_sources.h"
#include "mware/system_palette.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"
#include "support/file_contents.h"

namespace {

using mware::ParseBoardEntry;
using mware::ReadLayerSections;
using mware::TBoardInfo;
using Boards = std::vector<TBoardInfo>;

// These tests turn the text of board entries and whole layer sections into boards and folders. The
// first feeds single comma-separated entries to ParseBoardEntry and looks at the boards it adds.
// The other two give files to ReadLayerSections, which yields either five folders or a false
// result with the folder list still empty. Written files cover the counts and defaults, and the
// shipped system files are checked for their layer types, two of them also against the caption
// files.
TEST(BoardTemplates, BoardEntries) {
    Boards boards;
    // The entry is a number, a name and a layer count, then three pieces per layer: 2,Second,3
    // becomes the second layer with colour 3.
    ParseBoardEntry("7,Board,2,1,First,0,2,Second,3", boards);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].Number, 7);
    EXPECT_EQ(boards[0].Name, "Board");
    ASSERT_EQ(boards[0].Layers.size(), 2u);
    EXPECT_EQ(boards[0].Layers[1].Name, "Second");
    EXPECT_EQ(boards[0].Layers[1].Color, 3);
    // More layers announced than given: only the complete ones.
    boards.clear();
    // Five layers are announced but only 1,First,0 follows, so the board is kept with one layer.
    ParseBoardEntry("7,Board,5,1,First,0", boards);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].Layers.size(), 1u);
    // Pieces not a multiple of three, or none: nothing.
    for (const char* entry : {"", "7,Board,1,1", ",,,"}) {
        boards.clear();
        ParseBoardEntry(entry, boards);
        EXPECT_TRUE(boards.empty()) << entry;
    }
    // Two commas count as one.
    boards.clear();
    // The empty piece drops out, leaving x, Board and 0: three pieces, hence a valid board without
    // layers. The x is no number and reads as 0.
    ParseBoardEntry("x,,Board,0", boards);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].Number, 0);
}

TEST(BoardTemplates, FiveBoardsOrNone) {
    ShellFixture shell;
    const std::string file = shell.install() + "/test.sys";
    // The board numbers 5, 1, 9, 3 and 4 are deliberately out of order. Only the first board has
    // layers, which the colour checks below rely on.
    const std::string five = "Name0=5,A,2,0,Top,0,1,Bottom,2\nName1=1,P,0\nName2=9,D,0\n"
                             "Name3=3,R,0\nName4=4,S,0\n";
    struct Case {
        std::string contents;
        bool usable;
    };
    // Five complete entries pass. A sixth entry, a fifth one cut to two pieces, a count that is no
    // number and an absent section each make the whole file unusable.
    const Case cases[] = {
        {"[LayerSection]\nNameCount=5\n" + five, true},
        {"[LayerSection]\nNameCount=6\n" + five + "Name5=6,X,0\n", false},
        {"[LayerSection]\nNameCount=5\n" + five.substr(0, five.find("Name4")) + "Name4=4,S\n",
         false},
        {"[LayerSection]\nNameCount=x\n" + five, false},
        {"[Other]\n", false},
    };
    for (const Case& c : cases) {
        testing_support::write_file(file, c.contents);
        std::vector<mware::TCadFolder> folders;
        cutils::TAperture artwork;
        // The number 11 marks the caller's aperture so that it can be recognised in the folder
        // that receives it.
        artwork.number = 11;
        EXPECT_EQ(ReadLayerSections(file, {artwork}, mware::DefaultSystemPalette(),
                                    ProgramSettings().DefaultLayerColors, folders),
                  c.usable)
            << c.contents;
        if (!c.usable) {
            EXPECT_TRUE(folders.empty());
            // The checks below index into the folders, which a refused file leaves empty.
            continue;
        }
        ASSERT_EQ(folders.size(), 5u);
        // The caller's apertures go to the first folder, while the last one gets a single circle
        // of size zero.
        EXPECT_EQ(folders[0].apertures.size(), 1u);
        EXPECT_EQ(folders[0].apertures[0].number, 11);
        ASSERT_EQ(folders[4].apertures.size(), 1u);
        EXPECT_EQ(folders[4].apertures[0].kind, cutils::apCircle);
        EXPECT_DOUBLE_EQ(folders[4].apertures[0].size1, 0.0);
        // Colour number 0 is default slot 0, palette entry 1; number 2 is entry 14.
        const auto palette = mware::DefaultSystemPalette();
        EXPECT_EQ(folders[0].layers[0].color1, palette[1]);
        EXPECT_EQ(folders[0].layers[1].color3, palette[14]);
    }
}

// A new document's artwork board has a top and a bottom layer, typed as the copper of their
// own sides: the type's caption in the language's caption file names the layer's side.
TEST(BoardTemplates, TheShippedArtworkLayersAreTypedAsTheirSides) {
    struct Case {
        const char* system_file;
        const char* caption_file;
    };
    // A null caption file limits the case to the layer types, with no comparison of names.
    const Case cases[] = {{"/ENG/Lumora.sys", "/qxpath_en.ini"},
                          {"/JPN/Lumora.sys", "/qxpath_jp.ini"},
                          {"/GER/Lumora.sys", nullptr},
                          {"/KOR/Lumora.sys", nullptr}};
    const std::string data = QX_SOURCE_DATA_DIR;
    const auto lower = [](std::string text) {
        // The cast matters where char is signed: std::tolower is undefined for negative values
        // other than EOF, and caption bytes may lie outside ASCII.
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const Case& c : cases) {
        std::vector<mware::TCadFolder> folders;
        ASSERT_TRUE(ReadLayerSections(data + c.system_file, {}, mware::DefaultSystemPalette(),
                                      ProgramSettings().DefaultLayerColors, folders))
            << c.system_file;
        const mware::TCadFolder& artwork = folders.front();
        ASSERT_EQ(artwork.layers.size(), 2u) << c.system_file;
        EXPECT_EQ(artwork.layers[0].id, mware::tcEtchTop) << c.system_file;
        EXPECT_EQ(artwork.layers[1].id, mware::tcEtchBottom) << c.system_file;
        if (c.caption_file == nullptr)
            continue;
        const TMemIniFile captions(data + c.caption_file);
        for (const auto& [layer, key] :
             {std::pair{&artwork.layers[0], "VariableList1.etch_top"},
              std::pair{&artwork.layers[1], "VariableList1.etch_bottom"}}) {
            const std::string type = captions.ReadString("Form1", key, "");
            // The layer's name has to occur inside the type's caption, not equal it. A missing
            // caption reads as empty text and so fails for any layer that has a name.
            EXPECT_NE(lower(type).find(lower(layer->name)), std::string::npos)
                << c.caption_file << ": layer " << layer->name << " typed " << type;
        }
    }
}

} // namespace
