// qxpath-cam as a user runs it: the built program started as a process on boards the tests
// write (pads, a track, an outline, drill holes) and on the corpus's KiCad and Eagle boards.
// Every program it writes must pass the tests' reader, its cuts must follow the contours of
// the document the same run converted (saved with --document), its holes lie on the pads; bad
// input must name its file, end with a non-zero status and leave no program behind.

#include "cam_board_files.h"
#include "program_check.h"

#include "gcode/gcode_conditions.h"
#include "gcode/machining_plan.h"
#include "mware/cad_file_header.h"
#include "mware/document_file.h"
#include "mware/mware_basis.h"
#include "platform/child_process.h"
#include "platform/file_io.h"
#include "platform/system_info.h"

#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace gcode_test {

namespace {

namespace fs = std::filesystem;
using testing_support::file_contents;
using testing_support::write_file;

constexpr double kTolerance = 0.005;

struct Outcome {
    int exit = -1;
    std::string out, err;
};

class CamProgram : public testing::Test {
protected:
    std::string File(const std::string& name) const { return dir_.file(name); }

    Outcome Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QX_CAM_PROGRAM);
        const std::string out = File("stdout.txt"), err = File("stderr.txt");
        const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::ChildStart start;
        start.arguments = arguments;
        start.output = out_fd;
        start.error = err_fd;
        const platform::ChildOutcome child = platform::run_child(start);
        ::close(out_fd);
        ::close(err_fd);
        Outcome outcome;
        EXPECT_TRUE(child.started && child.exited) << "qxpath-cam did not run to its end";
        outcome.exit = child.exit_code;
        outcome.out = file_contents(out);
        outcome.err = file_contents(err);
        return outcome;
    }

    // The program of the run with the document it saved: read, and set against the document's
    // machining layers of the side (cuts in order, holes at their places and depth).
    Program ExpectProgramFollowsDocument(const std::string& program_path,
                                         const std::string& document, gcode::TBoardSide side,
                                         const PointMap& map) {
        const std::string text = file_contents(program_path);
        const Program program = ReadProgram(text);
        EXPECT_EQ(program.error, "") << text.substr(0, 2000);
        if (!program.error.empty())
            return program;
        mware::mware_basis db;
        mware::TProp_Cad props;
        std::vector<mware::TCadFolder> templates;
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
        mware::TCadFileHeader header;
        EXPECT_EQ(mware::LoadDocumentFile(document, header, db), mware::load_ok);
        db.CollectProps(props);
        const std::vector<Stroke> strokes = CutStrokes(program);
        const std::vector<DrilledHole> holes = DrilledHoles(program);
        std::size_t next_stroke = 0, next_hole = 0;
        for (const gcode::TProgramLayer& layer :
             gcode::SideLayers(gcode::MachiningLayers(props), side)) {
            const std::vector<ModelRecord> records =
                ProcessModelPaths(db, layer.board_handle, layer.layer_handle,
                                  layer.layer_type == gcode::kMillBottomLayer, map);
            if (layer.layer_type == gcode::kDrillLayer) {
                for (const ModelRecord& record : records)
                    for (const ModelPath& hit : record.paths) {
                        EXPECT_LT(next_hole, holes.size());
                        if (next_hole >= holes.size())
                            return program;
                        const DrilledHole& hole = holes[next_hole++];
                        EXPECT_NEAR(hole.x, hit.x, kTolerance);
                        EXPECT_NEAR(hole.y, hit.y, kTolerance);
                        EXPECT_LT(hole.bottom, 0);
                    }
                continue;
            }
            const Comparison comparison = CompareCuts(strokes, records, kTolerance, next_stroke);
            EXPECT_EQ(comparison.fault, "") << layer.name;
            EXPECT_GT(comparison.paths, 0u) << layer.name;
        }
        EXPECT_EQ(next_stroke, strokes.size()) << "every cut belongs to a path";
        EXPECT_EQ(next_hole, holes.size()) << "every hole belongs to a hit";
        return program;
    }

    testing_support::TempDir dir_;
    testing_support::ScopedEnv documents_{"QXPATH_COMMON_DOCUMENTS", dir_.file("documents")};
    testing_support::ScopedEnv install_{"QXPATH_INSTALL_DIR", std::string(QX_SOURCE_DATA_DIR)};
    testing_support::ScopedEnv language_{"LC_ALL", std::string("C")};
};

TEST_F(CamProgram, AWholeBoardByItsKicadNames) {
    write_board(dir_.path());
    const Outcome run =
        Run({"-o", File("board.nc"), "--document", File("board.vlt"), File("board-F_Cu.gbr"),
             File("board-Edge_Cuts.gbr"), File("board-PTH.drl")});
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_NE(run.out.find("board-F_Cu.gbr: top copper (board-f_cu.gbr)"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("board-Edge_Cuts.gbr: board outline"), std::string::npos);
    EXPECT_NE(run.out.find("board-PTH.drl: drill holes"), std::string::npos);
    EXPECT_NE(run.out.find("T1  0.2 mm  Mill_Top  length "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("total  length "), std::string::npos);
    const Program program = ExpectProgramFollowsDocument(File("board.nc"), File("board.vlt"),
                                                         gcode::TBoardSide::Front, Unmirrored());
    const std::vector<DrilledHole> holes = DrilledHoles(program);
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_NEAR(holes[0].x, kPadA[0], kTolerance);
    EXPECT_NEAR(holes[1].x, kPadB[0], kTolerance);
    EXPECT_NEAR(holes[0].bottom, -1.8, 1e-9) << "the 0.8 mm drill's depth";
    // Contour tool, drill, outer router: three tools.
    EXPECT_EQ(program.tool_changes, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(file_contents(File("board.nc")).find("(Board: board)"), std::string::npos);
}

TEST_F(CamProgram, KindsFromTheAttributeTheNameAndTheContent) {
    write_file(File("a.gbr"), copper_gerber(true));
    write_file(File("b.gbr"), outline_gerber());
    write_file(File("c.txt"), drill_file());
    write_file(File("board.GTS"), copper_gerber(false));
    const Outcome run =
        Run({"-o", File("out.nc"), File("a.gbr"), File("b.gbr"), File("c.txt"), File("board.GTS")});
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_NE(run.out.find("a.gbr: top copper (X2 Copper,L1,Top)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("b.gbr: board outline (Gerber data drawn with one aperture)"),
              std::string::npos);
    EXPECT_NE(run.out.find("c.txt: drill holes (drill data)"), std::string::npos);
    EXPECT_NE(run.out.find("board.GTS: board.gts, not machined"), std::string::npos);
    const Program program = ReadProgram(file_contents(File("out.nc")));
    EXPECT_EQ(program.error, "");
    EXPECT_EQ(DrilledHoles(program).size(), 2u);
}

TEST_F(CamProgram, AJapaneseUserReadsJapanese) {
    const testing_support::ScopedEnv japanese("LC_ALL", std::string("ja_JP.UTF-8"));
    write_board(dir_.path());
    write_file(File("c.txt"), drill_file());
    const Outcome run = Run({"-o", File("board.nc"), File("board-F_Cu.gbr"), File("c.txt")});
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_NE(run.out.find("board-F_Cu.gbr: 表面の銅箔 (board-f_cu.gbr)"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("c.txt: 穴 (ドリルデータ)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("合計  切削長 "), std::string::npos) << run.out;
    const Outcome wrong = Run({"--side", "top", "-o", File("x.nc"), File("c.txt")});
    EXPECT_EQ(wrong.exit, 2);
    EXPECT_NE(wrong.err.find("使い方: qxpath-cam"), std::string::npos) << wrong.err;
    const Outcome help = Run({"--help"});
    EXPECT_NE(help.out.find("オプション:"), std::string::npos) << help.out;
}

TEST_F(CamProgram, TheBackSideIsMirroredAndTheTopLeftOut) {
    write_board(dir_.path());
    write_file(File("board-B_Cu.gbr"), copper_gerber(true, "Bot"));
    const Outcome run =
        Run({"--side", "back", "--dialect", "linuxcnc", "-o", File("back.ngc"), "--document",
             File("board.vlt"), File("board-F_Cu.gbr"), File("board-B_Cu.gbr"),
             File("board-Edge_Cuts.gbr"), File("board-PTH.drl")});
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_NE(run.out.find("board-F_Cu.gbr: top copper, cut from the other side: left out"),
              std::string::npos)
        << run.out;
    const std::string text = file_contents(File("back.ngc"));
    // The outline spans 0 to 30: the board turns about x 15.
    EXPECT_NE(text.find("(Side: back, mirrored about X = 15)"), std::string::npos) << text;
    EXPECT_NE(text.find("G98 G81 "), std::string::npos) << "LinuxCNC drills in cycles";
    const Program program = ExpectProgramFollowsDocument(
        File("back.ngc"), File("board.vlt"), gcode::TBoardSide::Back, MirroredAboutX(15));
    ASSERT_EQ(program.holes.size(), 2u);
    EXPECT_NEAR(program.holes[0].x, 2 * 15 - kPadA[0], kTolerance);
    EXPECT_NEAR(program.holes[1].x, 2 * 15 - kPadB[0], kTolerance);
}

TEST_F(CamProgram, NothingOfAKindWithoutAFileOfIt) {
    write_board(dir_.path());
    const Outcome outline = Run({"-o", File("outline.nc"), File("board-Edge_Cuts.gbr")});
    ASSERT_EQ(outline.exit, 0) << outline.err;
    const Program cut = ReadProgram(file_contents(File("outline.nc")));
    ASSERT_EQ(cut.error, "");
    EXPECT_TRUE(DrilledHoles(cut).empty());
    EXPECT_EQ(cut.tool_changes.size(), 1u) << "the outer router alone";
    EXPECT_FALSE(CutStrokes(cut).empty());

    const Outcome drill = Run({"-o", File("drill.nc"), File("board-PTH.drl")});
    ASSERT_EQ(drill.exit, 0) << drill.err;
    const Program holes = ReadProgram(file_contents(File("drill.nc")));
    ASSERT_EQ(holes.error, "");
    EXPECT_EQ(DrilledHoles(holes).size(), 2u);
    EXPECT_TRUE(CutStrokes(holes).empty());
}

TEST_F(CamProgram, BadInputNamesItsFileAndLeavesNoProgram) {
    write_board(dir_.path());
    write_file(File("broken.gbr"), "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.1*%\nD10*\nX1Y1D02*\n"
                                   "X%%%Y10D01*\nM02*\n");
    const Outcome run = Run({"-o", File("out.nc"), File("broken.gbr"), File("board-PTH.drl")});
    EXPECT_EQ(run.exit, 1);
    EXPECT_NE(run.err.find("File : " + File("broken.gbr")), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Line number : "), std::string::npos) << run.err;
    EXPECT_FALSE(platform::file_exists(File("out.nc")));

    // An earlier program of that name stays as it was.
    write_file(File("kept.nc"), "(earlier)\nM2\n");
    write_file(File("text.gbr"), "this is no board\n");
    const Outcome unknown = Run({"-o", File("kept.nc"), File("text.gbr")});
    EXPECT_EQ(unknown.exit, 1);
    EXPECT_NE(unknown.err.find("text.gbr: neither Gerber nor drill data"), std::string::npos)
        << unknown.err;
    EXPECT_EQ(file_contents(File("kept.nc")), "(earlier)\nM2\n");

    const Outcome missing = Run({"-o", File("out.nc"), File("nowhere.gbr")});
    EXPECT_EQ(missing.exit, 1);
    EXPECT_NE(missing.err.find("nowhere.gbr"), std::string::npos) << missing.err;
    EXPECT_FALSE(platform::file_exists(File("out.nc")));
}

TEST_F(CamProgram, WrongCommandLinesEndWithStatusTwo) {
    write_board(dir_.path());
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{File("board-F_Cu.gbr")}, "no output file"},
        {{"-o", File("out.nc")}, "no board file given"},
        {{"--passes", "two", "-o", File("out.nc"), File("board-F_Cu.gbr")},
         "--passes takes a number above 0, not 'two'"},
        {{"--dialect", "marlin", "-o", File("out.nc"), File("board-F_Cu.gbr")},
         "--dialect takes grbl, linuxcnc or ngc"},
        {{"--side", "top", "-o", File("out.nc"), File("board-F_Cu.gbr")}, "--side takes front"},
        {{"--frobnicate", "-o", File("out.nc"), File("board-F_Cu.gbr")},
         "unknown option --frobnicate"},
        {{"-o"}, "-o needs a value"},
        {{"--send", "/dev/null", File("a.nc"), File("b.nc")}, "--send streams one G-code file"},
        {{"--send", "/dev/null", "--probe", "/dev/null", File("a.nc")},
         "--send and --probe cannot be used together"},
        {{"--probe", "/dev/null", "--out", File("m.hmap")}, "--probe needs the area to probe"},
        {{"--probe", "/dev/null", "--area", "0,0,10,10"}, "--probe needs the height map to write"},
        {{"--probe", "/dev/null", "--area", "0,0,10", "--out", File("m.hmap")},
         "--area takes two opposite corners as X0,Y0,X1,Y1, not '0,0,10'"},
        {{"--probe", "/dev/null", "--area", "3,3,3,3", "--out", File("m.hmap")},
         "--area takes two opposite corners"},
        {{"--probe", "/dev/null", "--area", "0,0,10,10", "--margin", "-1", "--out", File("m.hmap")},
         "--margin takes a length of 0 or more, not '-1'"},
        {{"--probe", "/dev/null", "--area", "0,0,10,10", "--spacing", "0", "--out", File("m.hmap")},
         "--spacing takes a number above 0, not '0'"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome run = Run(arguments);
        EXPECT_EQ(run.exit, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Usage: qxpath-cam"), std::string::npos);
    }
    EXPECT_FALSE(platform::file_exists(File("out.nc")));
    EXPECT_FALSE(platform::file_exists(File("m.hmap")));
    const Outcome help = Run({"--help"});
    EXPECT_EQ(help.exit, 0);
    EXPECT_NE(help.out.find("--conditions FILE"), std::string::npos);
    EXPECT_NE(help.out.find("--height-map MAP"), std::string::npos);
    EXPECT_NE(help.out.find("--send PORT"), std::string::npos);
    const Outcome version = Run({"--version"});
    EXPECT_EQ(version.exit, 0);
    EXPECT_EQ(version.out.rfind("qxpath-cam (QX Path) ", 0), 0u) << version.out;
}

TEST_F(CamProgram, TheConditionsFileAndTheCommandLineChangeTheProgram) {
    write_board(dir_.path());
    write_file(File("mine.cnd"), "[GCode]\nDialect=ngc\nSafeZ=7\n");
    const Outcome run = Run({"--conditions", File("mine.cnd"), "--tool", "0.3", "--depth", "0.2",
                             "-o", File("out.nc"), File("board-F_Cu.gbr")});
    ASSERT_EQ(run.exit, 0) << run.err;
    const std::string text = file_contents(File("out.nc"));
    EXPECT_NE(text.find("(Controller: RS-274/NGC)"), std::string::npos) << text;
    EXPECT_NE(text.find("\nG0 Z7\n"), std::string::npos);
    EXPECT_NE(text.find("(T1: 0.3 mm contour tool 1 of Mill_Top, feed 220, plunge 120, "
                        "spindle 40000, depth 0.2)"),
              std::string::npos)
        << text;
    const Program program = ReadProgram(text);
    ASSERT_EQ(program.error, "");
    for (const Stroke& stroke : CutStrokes(program))
        EXPECT_EQ(stroke.z, -0.2);

    write_file(File("bad.cnd"), "[GCode]\nStepDown=deep\n");
    const Outcome bad =
        Run({"--conditions", File("bad.cnd"), "-o", File("bad.nc"), File("board-F_Cu.gbr")});
    EXPECT_EQ(bad.exit, 1);
    EXPECT_NE(bad.err.find("bad.cnd: [GCode] StepDown"), std::string::npos) << bad.err;
    EXPECT_FALSE(platform::file_exists(File("bad.nc")));
}

TEST_F(CamProgram, MorePassesCutMoreContours) {
    write_board(dir_.path());
    const Outcome one = Run({"-o", File("one.nc"), File("board-F_Cu.gbr")});
    const Outcome two = Run({"--passes", "2", "-o", File("two.nc"), File("board-F_Cu.gbr")});
    ASSERT_EQ(one.exit, 0) << one.err;
    ASSERT_EQ(two.exit, 0) << two.err;
    const Program first = ReadProgram(file_contents(File("one.nc")));
    const Program second = ReadProgram(file_contents(File("two.nc")));
    ASSERT_EQ(second.error, "");
    EXPECT_GT(CutStrokes(second).size(), CutStrokes(first).size());
    EXPECT_EQ(second.tool_changes, (std::vector<int>{1, 2})) << "pass 2 with the 0.3 mm tool";
}

// The corpus's boards: KiCad's plots (with X2 names, and plain), and the Eagle artwork.
class CorpusBoards : public CamProgram {
protected:
    void SetUp() override {
        if (!fs::is_directory(QX_CORPUS_DIR))
            GTEST_SKIP() << "the corpus (" << QX_CORPUS_DIR << ") is absent";
    }
    static std::string Corpus(const std::string& path) {
        return std::string(QX_CORPUS_DIR) + "/" + path;
    }
};

TEST_F(CorpusBoards, KicadBoardsFollowTheirContours) {
    const std::string base = "kicad/pic_programmer/";
    const std::vector<std::vector<std::string>> boards = {
        {base + "x2/pic_programmer-F_Cu.gtl", base + "x2/pic_programmer-Edge_Cuts.gm1",
         base + "drill_mm_decimal/pic_programmer-PTH.drl"},
        {base + "rs274x/pic_programmer-F_Cu.gbr", base + "rs274x/pic_programmer-Edge_Cuts.gbr",
         base + "drill_inch_suppress_trailing/pic_programmer-PTH.drl",
         base + "rs274x/pic_programmer-F_SilkS.gbr"},
    };
    for (const auto& files : boards) {
        SCOPED_TRACE(files.front());
        std::vector<std::string> arguments = {"-o", File("board.nc"), "--document",
                                              File("board.vlt")};
        for (const std::string& file : files)
            arguments.push_back(Corpus(file));
        const Outcome run = Run(arguments);
        ASSERT_EQ(run.exit, 0) << run.err;
        const Program program = ExpectProgramFollowsDocument(
            File("board.nc"), File("board.vlt"), gcode::TBoardSide::Front, Unmirrored());
        EXPECT_GT(DrilledHoles(program).size(), 50u);
        EXPECT_GT(CutStrokes(program).size(), 50u);
    }
}

TEST_F(CorpusBoards, TheEagleArtworkFollowsItsContours) {
    const Outcome run = Run({"--dialect", "linuxcnc", "-o", File("eagle.nc"), "--document",
                             File("eagle.vlt"), Corpus("gerbv/examples/uwe/example.gbr")});
    ASSERT_EQ(run.exit, 0) << run.err;
    EXPECT_NE(run.out.find("top copper (Gerber data with pads)"), std::string::npos) << run.out;
    const Program program = ExpectProgramFollowsDocument(File("eagle.nc"), File("eagle.vlt"),
                                                         gcode::TBoardSide::Front, Unmirrored());
    EXPECT_FALSE(CutStrokes(program).empty());
}

} // namespace

} // namespace gcode_test
