/*
 * Exercises the bridge between the program's textual contour parameters and the plexam engine:
 * conversion of parameter and format records, fallback layers, the shift into the engine window,
 * message numbers, failure reports, run folders and the loading of the engine library. Tests on
 * ContoraBridgeTest run with the fixture's temporary documents folder and scripted user, so that
 * log paths and message boxes can be read back. The plain TEST cases call free functions or static
 * members and need neither. A test that constructs a bridge asserts Ready() before it goes on to
 * load, outline or save, and the failure tests check the returned code together with what the user
 * was shown.
 */
#include "mware/contora_contoure.h"
#include "mware/contora_engine.h"
#include "mware/contora_messages.h"
#include "mware/contora_run_folder.h"

#include "contora_fixture.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

using contora_testing::ContoraFixture;
using mware::contora_cont_params;
using mware::ContoraContoure;

// Works for folders as well as files, which the run folder test relies on. Any failure of stat
// counts as absent, not only a missing entry.
bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

using ContoraBridgeTest = ContoraFixture;

TEST_F(ContoraBridgeTest, FreshBridgeHoldsTheEngineDefaultsInEveryPass) {
    ContoraContoure bridge;
    ASSERT_TRUE(bridge.Ready()) << bridge.LoadError();
    EXPECT_EQ(bridge.engine_version, PLEXAM_VERSION_TEXT);
    // Constructing a bridge also makes it the one that the static Current points to.
    EXPECT_EQ(ContoraContoure::Current, &bridge);
    for (const contora_cont_params& set : bridge.params) {
        EXPECT_TRUE(set.loop);
        EXPECT_TRUE(set.smooth);
        EXPECT_FALSE(set.offset);
        EXPECT_EQ(set.layer_in, "1");
        EXPECT_EQ(set.layer_out, "");
        // Lengths are kept as text with six decimals, so the exact string matters: 0.005 has to
        // read "0.005000".
        EXPECT_EQ(set.loop_apt, "0.005000");
        EXPECT_EQ(set.loop_tolerance, "0.001000");
        EXPECT_EQ(set.offset_value, "0.020000");
        EXPECT_EQ(set.outline_grid, "0.001000");
        EXPECT_EQ(set.smooth_line, "0.000100");
        EXPECT_EQ(set.smooth_arc_max, "0.100000");
        EXPECT_EQ(set.non_loop_layer, "999");
        EXPECT_EQ(set.non_loop_aperture, "9001");
        EXPECT_EQ(set.error_end_aperture, "9002");
        // The field holds the digit count less one, so 2 stands for three integer digits.
        EXPECT_EQ(set.format_int_digits_less_one, 2);
        EXPECT_EQ(set.format_dec_digits, 3);
        EXPECT_EQ(set.format_no_eob, 1);
        EXPECT_EQ(set.format_resolution, "0.000100");
    }
    // An outline pass with the offset switched off asks for no offset.
    plexam_outline_t outline{};
    plexam_offset_t offset{};
    // The distance starts at a value other than zero, so the check below passes only if
    // ParamsToRecords itself writes the 0.
    offset.distance = 5.0;
    mware::ParamsToRecords(bridge.params[0], outline, offset);
    EXPECT_EQ(offset.distance, 0.0);
}

// Conversion runs through the outline fields in order and ends at the first unreadable text. Here
// "0.5" is taken for loop_tolerance, "wide" stops the run, and the valid texts "5", "0.2" and
// "0.01" that follow are left unused. The offset is converted apart from this, so its mode is
// still set.
TEST(ContoraParams, ATextThatIsNoNumberLeavesTheRemainingFieldsAtTheirDefaults) {
    plexam_outline_t defaults{};
    defaults.loop_tolerance = 0.001;
    defaults.loop_aperture = 0.005;
    defaults.loop_layer = 999;
    defaults.smooth_line = 0.0001;
    defaults.outline_grid = 0.001;
    contora_cont_params set;
    set.loop_tolerance = "0.5";
    set.loop_apt = "wide";
    set.non_loop_layer = "5";
    set.smooth_line = "0.2";
    set.outline_grid = "0.01";
    set.offset = true;
    set.offset_value = "none";
    set.offset_mode = 1;
    plexam_outline_t outline = defaults;
    plexam_offset_t offset{0, 0.02, 0.0};
    mware::ParamsToRecords(set, outline, offset);
    EXPECT_EQ(outline.loop_tolerance, 0.5);
    EXPECT_EQ(outline.loop_aperture, 0.005);
    EXPECT_EQ(outline.loop_layer, 999);
    EXPECT_EQ(outline.smooth_line, 0.0001);
    EXPECT_EQ(outline.outline_grid, 0.001);
    EXPECT_EQ(offset.distance, 0.02); // no number: the default stays, the mode is still set
    EXPECT_EQ(offset.mode, 1);
}

// Each value put into the format differs from the zero that `back` starts with, so a field lost in
// either direction shows up as a mismatch.
TEST(ContoraParams, FormatRoundTripsThroughTheParameterSet) {
    plexam_format_t format{};
    format.extended = 1;
    format.ebcdic = 1;
    format.int_digits = 4;
    format.dec_digits = 5;
    format.has_eob = 1;
    format.eob = '*';
    format.read_mode = 2;
    format.option_a = 3;
    format.option_b = 1;
    format.quarter_arcs = 1;
    format.resolution = 0.001;
    format.scale_a = 2.0;
    format.scale_b = 0.5;
    format.mirror = 3;
    contora_cont_params set;
    mware::FormatToParams(format, set);
    // Two fields change their meaning on the way: four integer digits are stored as 3, and has_eob
    // = 1 is stored inverted as format_no_eob = 0. ParamsToFormat has to undo both.
    EXPECT_EQ(set.format_int_digits_less_one, 3);
    EXPECT_EQ(set.format_no_eob, 0);
    EXPECT_TRUE(set.format_value_a_1);
    EXPECT_TRUE(set.format_value_a_2);
    plexam_format_t back{};
    mware::ParamsToFormat(set, back);
    EXPECT_EQ(0, std::memcmp(&format.extended, &back.extended, sizeof(int32_t)));
    EXPECT_EQ(back.int_digits, 4);
    EXPECT_EQ(back.dec_digits, 5);
    EXPECT_EQ(back.has_eob, 1);
    EXPECT_EQ(back.eob, '*');
    EXPECT_EQ(back.read_mode, 2);
    EXPECT_EQ(back.option_a, 3);
    EXPECT_EQ(back.option_b, 1);
    EXPECT_EQ(back.quarter_arcs, 1);
    EXPECT_EQ(back.ebcdic, 1);
    EXPECT_EQ(back.resolution, 0.001);
    EXPECT_EQ(back.scale_a, 2.0);
    EXPECT_EQ(back.scale_b, 0.5);
    EXPECT_EQ(back.mirror, 3);
}

// The second argument is the layer used when the text gives no usable number. A fraction is cut
// off, not rounded, so "3.9" gives 3.
TEST(ContoraParams, LayerNumbersFallBackPerPass) {
    EXPECT_EQ(mware::ContoraLayerNumber("7", 2), 7);
    EXPECT_EQ(mware::ContoraLayerNumber("3.9", 2), 3);
    EXPECT_EQ(mware::ContoraLayerNumber("x", 2), 2);
    EXPECT_EQ(mware::ContoraLayerNumber("", 4), 4);
    // This text is a valid number, but 1e12 does not fit an int, so the fallback applies here too.
    EXPECT_EQ(mware::ContoraLayerNumber("1e12", 4), 4);
}

// The window reaches 2100 to either side of the origin. Result 0 means the drawing already fits, 1
// that it must be moved by the returned shift, and 2 that it is wider than 4200. The shift is the
// negated centre: -2500 to 1000 has its centre at -750 and gives 750. A drawing from 1000 to 3000
// is narrow enough but sticks out, so it is centred as well.
TEST(ContoraExtents, ShiftsIntoTheEngineWindowOrRefuses) {
    struct Case {
        double min_x, max_x;
        int result;
        double shift_x;
    } cases[] = {
        {0.0, 4200.0, 1, -2100.0},    {0.0, 4200.001, 2, 0.0},   {-2500.0, 1000.0, 1, 750.0},
        {1000.0, 3000.0, 1, -2000.0}, {-2100.0, 2100.0, 0, 0.0},
    };
    for (const Case& c : cases) {
        // Starting at 9 shows that both shifts are written for every result, including 0 and 2.
        // The y range of 0 to 10 fits, so its shift stays 0 even when x has to move: the axes are
        // judged separately.
        double sx = 9.0, sy = 9.0;
        EXPECT_EQ(ContoraContoure::CheckExtents(c.min_x, 0.0, c.max_x, 10.0, sx, sy), c.result)
            << c.min_x << " " << c.max_x;
        EXPECT_EQ(sx, c.shift_x);
        EXPECT_EQ(sy, 0.0);
    }
}

TEST(ContoraMessages, EngineCodesMapToTheirMessages) {
    const std::pair<int, int> table[] = {{1000, 5000}, {1100, 5001}, {1110, 5003}, {1120, 5004},
                                         {1130, 5005}, {1200, 5006}, {1210, 5007}, {1300, 5008},
                                         {1999, 5009}, {42, 5010}};
    for (const auto& [code, message] : table)
        EXPECT_EQ(ContoraContoure::ResultMessageNumber(code), message);
    for (int number = 5000; number <= 5015; ++number) {
        // No code in the table above leads to 5002, and it is the one number in the range not
        // required to have a text.
        if (number != 5002) {
            EXPECT_EQ(mware::ContoraMessageText(number).find("No text"), std::string::npos)
                << number;
        }
    }
}

TEST_F(ContoraBridgeTest, MissingFileIsReportedWithTheFirstResultItem) {
    ContoraContoure bridge;
    ASSERT_TRUE(bridge.Ready());
    bridge.params[0].gerber_in = documents.file("absent.gbr");
    EXPECT_EQ(bridge.LoadGerber(), 1);
    // The assertion stops the test here if no box was shown, before the first element is taken.
    ASSERT_EQ(user.messages().size(), 1u);
    const auto& box = user.messages()[0];
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, mware::ContoraMessageText(5015) + "\n" + mware::ContoraMessageText(5000) +
                            " : 1 : " + documents.file("absent.gbr"));
}

TEST_F(ContoraBridgeTest, OutlineOfAMissingLayerAndSaveOfAMissingLayerFail) {
    ContoraContoure bridge;
    ASSERT_TRUE(bridge.Ready());
    std::ostringstream log;
    std::vector<std::string> lines{"Phase 1"};
    bridge.params[1].layer_in = "not a number"; // pass 2 reads layer 2, which is empty
    // The three calls differ in their failure codes: 1 from LoadGerber, 2 from here and 3 from
    // SaveGerber. The caller's lines are moved into the log, which leaves the vector empty even
    // though the outline fails. The second message, 5006, is the one for engine code 1200.
    EXPECT_EQ(bridge.OutlineExec2(log, lines), 2);
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].text,
              mware::ContoraMessageText(5012) + "\n" + mware::ContoraMessageText(5006));

    // The log holds the caller's line, then the pass's seventeen lines, each after a blank.
    std::istringstream written(log.str());
    std::vector<std::string> logged;
    for (std::string line; std::getline(written, line);)
        logged.push_back(line);
    ASSERT_EQ(logged.size(), 18u);
    EXPECT_EQ(logged[0], " Phase 1");
    // The log shows the parameter as it was entered, not the layer number 2 that was used in its
    // place.
    EXPECT_EQ(logged[1], " Layer In = not a number");
    EXPECT_EQ(logged[4], "  -Outline grid = 0.001000");
    EXPECT_EQ(logged[17], "  -Smooth Arc Max = 0.100000");

    bridge.params[0].gerber_out = documents.file("out.gbr");
    EXPECT_EQ(bridge.SaveGerber(5), 3);
    EXPECT_FALSE(exists(documents.file("out.gbr")));
    // The scripted user keeps earlier boxes, so this counts the one from the outline plus one from
    // the failed save.
    EXPECT_EQ(user.messages().size(), 2u);
}

TEST_F(ContoraBridgeTest, AFileThatIsNoGerberIsReportedNotCrashed) {
    const std::string path = documents.file("noise.gbr");
    // The unnamed stream closes at the end of this statement, so the content is in the file before
    // LoadGerber opens it.
    std::ofstream(path) << "this is not a Gerber file\n\x01\x02%%%ADD*";
    ContoraContoure bridge;
    ASSERT_TRUE(bridge.Ready());
    bridge.params[0].gerber_in = path;
    EXPECT_EQ(bridge.LoadGerber(), 1);
    EXPECT_EQ(user.messages().size(), 1u);
}

TEST_F(ContoraBridgeTest, RunFoldersArePrivateSeparateAndRemoved) {
    std::string first_path;
    {
        mware::ContoraRunFolder first;
        mware::ContoraRunFolder second;
        ASSERT_TRUE(first.Valid()) << first.Error();
        ASSERT_TRUE(second.Valid());
        EXPECT_NE(first.Path(), second.Path());
        struct stat info {};
        ASSERT_EQ(::stat(first.Path().c_str(), &info), 0);
        // The mask drops the file type bits and leaves the permissions, which must give access to
        // the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(first.GerberIn(2), first.Path() + "/gb_in_2.gbr");
        EXPECT_EQ(first.GerberOut(3), first.Path() + "/gb_out_3.gbr");
        // Files are put into the folder so that its removal has to cope with a folder that is not
        // empty.
        std::ofstream(first.GerberIn(1)) << "G04*";
        std::ofstream(first.GerberOut(1)) << "G04*";
        // The path is copied out because `first` and its folder are gone once the block ends.
        first_path = first.Path();
    }
    EXPECT_FALSE(exists(first_path));
    EXPECT_EQ(mware::ContoraLogPath(),
              documents.path() + "/Veltris Software/QX Path/contora_log.log");
}

// With absolute folders the current directory has no say in which library is loaded. Open refuses
// a relative folder and a file name that climbs out of its folder, and returns null with an error
// text when nothing is there.
TEST(ContoraEngineLoader, LooksOnlyInFixedAbsoluteFolders) {
    for (const std::string& folder : mware::contora_engine_folders())
        EXPECT_EQ(folder.front(), '/') << folder;
    std::string error;
    EXPECT_EQ(platform::SharedLibrary::Open("relative", "libplexam.so", error), nullptr);
    EXPECT_EQ(platform::SharedLibrary::Open("/usr/lib", "../libplexam.so", error), nullptr);
    EXPECT_EQ(platform::SharedLibrary::Open("/nonexistent", "libplexam.so", error), nullptr);
    EXPECT_FALSE(error.empty());
}

// The engine's parked helper threads wait in its code until the process ends, so closing the
// library must never unmap it: the library asks the dynamic linker to keep it loaded.
TEST(ContoraEngineLoader, TheEngineAsksToStayLoadedOnceOpened) {
    std::string error;
    const mware::ContoraEngineApi* api = mware::contora_engine(error);
    ASSERT_NE(api, nullptr) << error;
    std::string path;
    for (const std::string& folder : mware::contora_engine_folders()) {
        const std::string candidate = platform::join_path(folder, mware::kContoraEngineFile);
        if (platform::file_exists(candidate)) {
            path = candidate;
            break;
        }
    }
    ASSERT_FALSE(path.empty());
    // RTLD_NOLOAD yields a handle only if this file is already loaded, so the call also confirms
    // which file contora_engine opened. It still adds a reference, which the dlclose below gives
    // back.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    link_map* map = nullptr;
    ASSERT_EQ(::dlinfo(handle, RTLD_DI_LINKMAP, &map), 0) << ::dlerror();
    uint64_t flags_1 = 0;
    // The dynamic section has no stored length and ends at DT_NULL. If it has no DT_FLAGS_1 entry,
    // flags_1 stays 0 and the final check fails.
    for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry) {
        if (entry->d_tag == DT_FLAGS_1)
            flags_1 = entry->d_un.d_val;
    }
    ::dlclose(handle);
    EXPECT_NE(flags_1 & DF_1_NODELETE, 0u) << path << " may be unmapped when it is closed";
}

} // namespace
