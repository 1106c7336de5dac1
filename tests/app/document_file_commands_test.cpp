// The document file commands driven as the user runs them: file and description dialogs
// answered from a script, the document and the files checked afterwards. Saves that fail at
// any step, damaged documents and cancelled dialogs must leave both the open document and the
// files on disk as they were.
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

#include <map>

#include <filesystem>

#include "app/commands/document_file_commands.h"
#include "app/commands/files/file_commands.h"
#include "mware/document_file.h"
#include "mware/layer_walk.h"
#include "mware/snapshot_refill.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ini_file.h"
#include "shell_fixture.h"
#include "support/file_chooser.h"

#include "support/file_contents.h"
#include "support/write_faults.h"
#include <QStandardPaths>

namespace {

namespace fs = std::filesystem;
using testing_support::file_contents;
using testing_support::write_file;

cutils::TComposite2Triple flash_at(double x, double y) {
    using Prim = cutils::TComposite2Prim;
    return cutils::TComposite2Triple(
        0, false, Prim(Prim::flash_type(usrcl::geometric::point2<double>(x, y), 0.0, false)));
}

class DocumentFileCommands : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        fs::create_directories(folder());
    }

    std::string folder() const { return shell_.data_file("boards"); }
    std::string path(const std::string& name) const { return folder() + "/" + name; }

    // A board of the name with `flashes` flashes on one layer; the document counts as changed.
    void add_artwork(const std::string& name, int flashes) {
        std::vector<cutils::TAperture> apertures(1);
        apertures[0].kind = cutils::apCircle;
        apertures[0].size1 = 0.5;
        int board = 0;
        ASSERT_TRUE(form_->CadBasis.AddArtworkBoard(apertures, cutils::TGerber274Param(), {}, name,
                                                    7, board));
        cutils::TGeometricDatasComposite layer(name + ".layer");
        for (int i = 0; i < flashes; ++i)
            layer.figures.push_back(flash_at(i, 0));
        ASSERT_TRUE(form_->CadBasis.LoadArtworkLayers({layer}, {}, board, nullptr));
        DocumentModified = true;
    }
    std::vector<std::string> board_names() {
        mware::RefillSnapshot(form_->CadBasis);
        std::vector<std::string> names;
        for (const auto& board : form_->CadBasis.Props().boards)
            names.push_back(board.name);
        return names;
    }
    int patterns() const { return form_->CadBasis.CountPatterns(0); }

    // Saves the document under a new name through the dialogs.
    void save_as(const std::string& target, std::vector<std::string> descriptions = {"", "", ""}) {
        files_.choose(target);
        dialogs::QueueAnswer({1, false, std::move(descriptions)});
        form_->RunAction(form_->Action("FileSaveAs"));
    }
    void load(const std::string& source) {
        files_.choose(source);
        form_->RunAction(form_->Action("FileLoad"));
    }
    mware::TCadFileHeader header_of(const std::string& file) {
        mware::TCadFileHeader header;
        EXPECT_GE(header.Read(file_contents(file)), 0) << file;
        return header;
    }
    std::vector<int> message_numbers_shown() const {
        std::vector<int> numbers;
        for (const auto& message : shell_.services.messages())
            for (int n : {1007, 1010, 1031, 1052, 1054, 1063, 1091})
                if (form_->Messages && message.text == form_->Messages->GetMessage(n))
                    numbers.push_back(n);
        return numbers;
    }
    std::string setting(const char* key) {
        return TMemIniFile(shell_.data_file("qxpath.ini")).ReadString("Directories", key, "");
    }
    // Every file command leaves the window usable and its running mark cleared.
    void expect_idle() {
        EXPECT_TRUE(form_->Enabled());
        for (TAction* action : {form_->Action("FileNew"), form_->Action("FileLoad"),
                                form_->Action("FileOut"), form_->Action("FileSaveAs")})
            EXPECT_FALSE(action->Checked) << action->Name();
        EXPECT_FALSE(dialogs::AnyDialogExists());
    }

    testing_support::ScriptedFileChooser files_;
};

TEST_F(DocumentFileCommands, SaveOfANewDocumentAsksForANameAndItsDescription) {
    add_artwork("top", 3);
    files_.choose(path("board")); // no extension: ".vlt" is added
    dialogs::QueueAnswer({1, false, {"Amplifier", "A-17", "Rei"}});
    form_->RunAction(form_->Action("FileOut"));

    const std::string saved = path("board.vlt");
    ASSERT_TRUE(fs::exists(saved));
    ASSERT_EQ(files_.requests().size(), 1u);
    EXPECT_EQ(files_.requests()[0].kind, TFileRequest::Save);
    EXPECT_EQ(files_.requests()[0].initial_dir,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString())
        << "without a stored folder the dialog starts in the user's documents";
    EXPECT_EQ(files_.requests()[0].file_name, "top.vlt") << "the board's name is proposed";
    EXPECT_EQ(files_.requests()[0].filter, "PCB Files *.vlt|*.vlt|All Files *.*|*.*");
    EXPECT_TRUE(files_.requests()[0].overwrite_prompt);

    const mware::TCadFileHeader header = header_of(saved);
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.cad_name), "Veltris Lumora 1.0");
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.design_name), "Amplifier");
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.design_number), "A-17");
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.designer_name), "Rei");
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.year).size(), 4u);
    EXPECT_EQ(mware::TCadFileHeader::text_of(header.other_info).rfind("Version ", 0), 0u);

    EXPECT_EQ(form_->DocumentPath, saved);
    EXPECT_EQ(form_->Registry->Family<::DocumentFileCommands>().LastDocumentName(), saved);
    EXPECT_FALSE(form_->DocumentChanged());
    EXPECT_NE(form_->Caption().find(" - board.vlt"), std::string::npos) << form_->Caption();
    EXPECT_EQ(setting("ORIGINAL_PCBSAVE"), folder());
    EXPECT_EQ(form_->RecentFiles.Entries(), std::vector<std::string>{saved});
    expect_idle();

    // Saved again straight over its file: no dialog, and the header holds the version alone.
    DocumentModified = true;
    form_->RunAction(form_->Action("FileOut"));
    EXPECT_EQ(files_.requests().size(), 1u);
    const mware::TCadFileHeader again = header_of(saved);
    EXPECT_EQ(mware::TCadFileHeader::text_of(again.cad_name), "");
    EXPECT_EQ(mware::TCadFileHeader::text_of(again.design_name), "");
    EXPECT_EQ(mware::TCadFileHeader::text_of(again.year), "");
    EXPECT_EQ(mware::TCadFileHeader::text_of(again.other_info).rfind("Version ", 0), 0u);
    EXPECT_FALSE(form_->DocumentChanged());
    EXPECT_TRUE(message_numbers_shown().empty());
}

TEST_F(DocumentFileCommands, CancelledDialogsWriteNothingAndSayNothing) {
    add_artwork("top", 1);
    files_.cancel();
    form_->RunAction(form_->Action("FileOut"));
    files_.choose(path("kept.vlt"));
    dialogs::QueueAnswer({0, false, {}}); // the description dialog cancelled
    form_->RunAction(form_->Action("FileSaveAs"));

    EXPECT_FALSE(fs::exists(path("kept.vlt")));
    EXPECT_TRUE(form_->DocumentPath.empty());
    EXPECT_TRUE(form_->DocumentChanged());
    EXPECT_TRUE(shell_.services.messages().empty());
    expect_idle();
}

TEST_F(DocumentFileCommands, ASavedDocumentLoadsBackAsItWas) {
    add_artwork("top", 5);
    add_artwork("bottom", 2);
    const std::vector<std::string> boards = board_names();
    const int count = patterns();
    save_as(path("pair.vlt"));

    form_->RunAction(form_->Action("FileNew"));
    EXPECT_TRUE(form_->DocumentPath.empty());
    EXPECT_EQ(patterns(), 0);
    EXPECT_FALSE(form_->DocumentChanged());

    load(path("pair.vlt"));
    EXPECT_EQ(board_names(), boards);
    EXPECT_EQ(patterns(), count);
    EXPECT_EQ(form_->DocumentPath, path("pair.vlt"));
    EXPECT_FALSE(form_->DocumentChanged()) << "a loaded document has no history to undo";
    EXPECT_EQ(form_->CadBasis.Props().undo_position, -1);
    EXPECT_EQ(setting("ORIGINAL_PCB"), folder());
    ASSERT_EQ(files_.requests().size(), 2u);
    EXPECT_EQ(files_.requests()[1].kind, TFileRequest::Open);
    EXPECT_TRUE(files_.requests()[1].file_name.empty());
    EXPECT_EQ(form_->Registry->Family<FileCommands>().Backup.BaseCount(), count)
        << "the backup counts changes from the load";
    expect_idle();
}

TEST_F(DocumentFileCommands, ALoadCompletesTheArtworkFormatAndKeepsTheSystemColours) {
    form_->CadBasis.EditProps([](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards) {
            if (board.board_type != mware::tbSystem)
                continue;
            board.gerber_param.zero_omission = 0;
            board.gerber_param.fs_given = false;
            board.gerber_param.mo_given = false;
            board.gerber_param.inch = true;
        }
    });
    DocumentModified = true;
    save_as(path("bare.vlt"));
    std::vector<TColor> palette_before;
    mware::TSystemColorIndex colours_before;
    form_->CadBasis.GetSystemColors(palette_before, colours_before);

    load(path("bare.vlt"));
    const cutils::TGerber274Param& artwork = form_->TransCondition.Params[0];
    EXPECT_EQ(artwork.zero_omission, 1);
    EXPECT_TRUE(artwork.fs_given);
    EXPECT_TRUE(artwork.mo_given);
    EXPECT_FALSE(artwork.inch) << "a format without unit is taken as millimetres";
    std::vector<TColor> palette_after;
    mware::TSystemColorIndex colours_after;
    form_->CadBasis.GetSystemColors(palette_after, colours_after);
    EXPECT_EQ(palette_after, palette_before);
}

TEST_F(DocumentFileCommands, ALoadDrawsTheSupportBoardsLayersWithItsOneCircle) {
    int support = 0;
    for (const mware::Prop_Board& board : form_->CadBasis.Props().boards)
        if (board.board_type == 4)
            support = board.handle;
    ASSERT_NE(support, 0);
    const std::vector<std::pair<double, double>> square = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    for (int layer : {1, 2})
        ASSERT_TRUE(form_->CadBasis.AddOpenPolyline(support, layer, square, -1));
    DocumentModified = true;
    save_as(path("support.vlt"));

    load(path("support.vlt"));
    for (int layer : {1, 2}) {
        auto found = mware::find_layer(form_->CadBasis.main_model, support, layer);
        ASSERT_TRUE(found) << layer;
        int live = 0;
        for (const auto& pattern : found.layer->patterns()) {
            if (!mware::is_live(pattern.prop()))
                continue;
            ++live;
            EXPECT_FALSE(pattern.without_pen()) << "layer " << layer;
            EXPECT_EQ(pattern.pen_index(), 0u);
        }
        EXPECT_EQ(live, 1) << "layer " << layer;
    }
    EXPECT_FALSE(form_->DocumentChanged()) << "the rebuild is part of the load, not a change";
}

TEST_F(DocumentFileCommands, ADamagedOrForeignDocumentLeavesTheOpenOneAsItWas) {
    add_artwork("top", 4);
    save_as(path("good.vlt"));
    const std::string good = file_contents(path("good.vlt"));
    std::string other_version = good;
    other_version.replace(other_version.find("1024") + 4, 2, "02"); // major version 2
    std::string bad_header = good;
    bad_header[good.find("1024") + 1] = 'x'; // the body offset is no number
    struct Case {
        const char* name;
        std::string bytes;
        int message;
    };
    const Case cases[] = {
        {"cut.vlt", good.substr(0, good.size() - 7), 1010},
        {"tail.vlt", good + "more", 1010},
        {"version.vlt", other_version, 1052},
        {"header.vlt", bad_header, 1054},
    };
    add_artwork("unsaved", 2);
    const std::vector<std::string> boards = board_names();
    const int count = patterns();
    for (const Case& c : cases) {
        write_file(path(c.name), c.bytes);
        const std::size_t shown = shell_.services.messages().size();
        shell_.services.answer_next(platform::IDNO); // give up the changes
        load(path(c.name));
        ASSERT_EQ(shell_.services.messages().size(), shown + 2) << c.name; // 1031, then failure
        EXPECT_EQ(message_numbers_shown().back(), c.message) << c.name;
        EXPECT_EQ(board_names(), boards) << c.name;
        EXPECT_EQ(patterns(), count) << c.name;
        EXPECT_EQ(form_->DocumentPath, path("good.vlt")) << c.name;
        EXPECT_TRUE(form_->DocumentChanged()) << c.name;
        expect_idle();
    }
}

TEST_F(DocumentFileCommands, AFileThatCannotBeReadOrIsMissingIsReported) {
    load(path("missing.vlt"));
    EXPECT_EQ(message_numbers_shown(), std::vector<int>{1007});

    // A missing file handed over by a drop or the command line is emptied from the hand-over.
    form_->PendingOpenFileName = path("gone.vlt");
    form_->RunAction(form_->Action("FileLoad"));
    EXPECT_EQ(message_numbers_shown().back(), 1007);
    EXPECT_TRUE(form_->PendingOpenFileName.empty());
    expect_idle();
}

TEST_F(DocumentFileCommands, ASaveThatFailsAtAnyStepKeepsTheEarlierFile) {
    add_artwork("top", 2);
    save_as(path("board.vlt"));
    const std::string before = file_contents(path("board.vlt"));
    add_artwork("added", 6);
    for (const platform::write_step step : testing_support::kWriteSteps) {
        const std::size_t shown = shell_.services.messages().size();
        {
            testing_support::WriteFaultAt fault(step);
            form_->RunAction(form_->Action("FileOut"));
        }
        const char* name = testing_support::write_step_name(step);
        EXPECT_EQ(file_contents(path("board.vlt")), before) << name;
        ASSERT_EQ(shell_.services.messages().size(), shown + 1) << name;
        EXPECT_EQ(message_numbers_shown().back(), 1010) << name;
        EXPECT_TRUE(form_->DocumentChanged()) << name;
        EXPECT_EQ(fs::directory_iterator(folder())->path().filename(), "board.vlt")
            << "no temporary file is left beside it after " << name;
        expect_idle();
    }
    form_->RunAction(form_->Action("FileOut"));
    EXPECT_NE(file_contents(path("board.vlt")), before);
    EXPECT_FALSE(form_->DocumentChanged());
}

TEST_F(DocumentFileCommands, AFolderThatTakesNoFileIsReportedBeforeTheDescription) {
    add_artwork("top", 1);
    files_.choose(shell_.data_file("no such folder/board.vlt"));
    form_->RunAction(form_->Action("FileSaveAs"));
    EXPECT_EQ(message_numbers_shown(), std::vector<int>{1063});
    EXPECT_TRUE(dialogs::ShownDialogs().empty());
    EXPECT_TRUE(form_->DocumentChanged());
    expect_idle();
}

TEST_F(DocumentFileCommands, TheSaveQuestionGuardsAChangedDocument) {
    add_artwork("top", 3);
    save_as(path("first.vlt"));
    add_artwork("second", 1);
    const int count = patterns();

    // Cancel keeps everything.
    shell_.services.answer_next(platform::IDCANCEL);
    form_->RunAction(form_->Action("FileNew"));
    EXPECT_EQ(patterns(), count);
    EXPECT_EQ(message_numbers_shown(), std::vector<int>{1031});

    // Yes saves the document over its file before it is given up.
    shell_.services.answer_next(platform::IDYES);
    form_->RunAction(form_->Action("FileNew"));
    EXPECT_EQ(patterns(), 0);
    form_->PendingOpenFileName = path("first.vlt");
    form_->RunAction(form_->Action("FileLoad"));
    EXPECT_EQ(patterns(), count) << "the answer Yes saved the change";

    // Yes on a document without a name asks for one; cancelling that keeps the document.
    form_->RunAction(form_->Action("FileNew"));
    add_artwork("unnamed", 2);
    shell_.services.answer_next(platform::IDYES);
    files_.cancel();
    form_->RunAction(form_->Action("FileNew"));
    EXPECT_EQ(patterns(), 2);
    EXPECT_TRUE(form_->DocumentChanged());
    expect_idle();
}

TEST_F(DocumentFileCommands, SaveAsProposesTheLastNameAndAPcbImportBecomesADocument) {
    form_->Registry->Family<::DocumentFileCommands>().ProposeDocumentName(path("imported.pcb"));
    DocumentModified = true;
    files_.cancel();
    form_->RunAction(form_->Action("FileOut"));
    files_.cancel();
    form_->RunAction(form_->Action("FileSaveAs"));
    ASSERT_EQ(files_.requests().size(), 2u);
    EXPECT_EQ(files_.requests()[0].file_name, path("imported.vlt"));
    EXPECT_EQ(files_.requests()[1].file_name, path("imported.pcb"));

    // A name with another extension keeps it.
    save_as(path("board.bak"));
    EXPECT_TRUE(fs::exists(path("board.bak")));
    EXPECT_EQ(setting("ORIGINAL_PCBSAVE"), folder());
    EXPECT_EQ(files_.requests()[2].initial_dir,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
    form_->RunAction(form_->Action("FileSaveAs"));
    EXPECT_EQ(files_.requests()[3].initial_dir, folder()) << "the next save starts there";
}

TEST_F(DocumentFileCommands, NewColoursLayersNamedLikeTheFirstTemplateLayers) {
    ASSERT_FALSE(form_->CadFolders.empty());
    ASSERT_FALSE(form_->CadFolders[0].layers.empty());
    form_->Settings.DefaultLayerColors[0] = 5;
    form_->RunAction(form_->Action("FileNew"));
    const std::string first = form_->CadFolders[0].layers[0].name;
    const auto colour = static_cast<std::int32_t>(form_->CadBasis.system_palette[5]);
    bool found = false;
    for (const auto& board : form_->CadBasis.Props().boards)
        for (const auto& layer : board.layer_props)
            if (layer.name == first) {
                found = true;
                EXPECT_EQ(layer.line_color, colour);
                EXPECT_EQ(layer.fill_color, colour);
                EXPECT_EQ(layer.clear_color, colour);
            }
    EXPECT_TRUE(found);

    // A slot outside the palette leaves the colours alone instead of reading past it.
    form_->Settings.DefaultLayerColors[0] = 99;
    form_->RunAction(form_->Action("FileNew"));
    EXPECT_EQ(form_->Registry->Family<FileCommands>().Backup.BaseCount(), 0);
    expect_idle();
}

// The document of the first start and a new one colour every layer alike: the system file's
// colour numbers and New's colour slots name the same slot for each template layer.
TEST_F(DocumentFileCommands, NewKeepsTheColoursOfTheFirstDocument) {
    const auto colours = [&] {
        std::map<std::pair<std::string, std::string>, std::int32_t> out;
        for (const auto& board : form_->CadBasis.Props().boards)
            for (const auto& layer : board.layer_props)
                out[{board.name, layer.name}] = layer.line_color;
        return out;
    };
    const auto first = colours();
    ASSERT_GE(first.size(), 10u);
    form_->RunAction(form_->Action("FileNew"));
    EXPECT_EQ(colours(), first);
}

TEST_F(DocumentFileCommands, ACommandEnteredWhileItRunsReturnsAtOnce) {
    form_->Action("FileLoad")->Checked = true;
    form_->RunAction(form_->Action("FileLoad"));
    EXPECT_TRUE(files_.requests().empty());
    EXPECT_TRUE(form_->Action("FileLoad")->Checked) << "the running command keeps its mark";
    form_->Action("FileLoad")->Checked = false;
}

TEST_F(DocumentFileCommands, TheFileMenuHoldsTheCommandsInOrder) {
    std::vector<std::string> names;
    for (int i = 0; i < form_->MenuFile->Count(); ++i)
        names.push_back(form_->MenuFile->Items(i)->Name());
    // The document commands keep their order; the mode's definition files add the import and
    // export menus among them.
    const std::vector<std::string> expected{
        "MenuFileNew",  "MenuFileLoad",   "MenuFileRecentFileFolder",
        "MenuFileSave", "MenuFileSaveAs", "MenuFileExit"};
    std::vector<std::string> document_commands;
    for (const std::string& name : names)
        if (std::find(expected.begin(), expected.end(), name) != expected.end())
            document_commands.push_back(name);
    EXPECT_EQ(document_commands, expected);
    EXPECT_EQ(form_->MenuFileSave->Action(), form_->Action("FileOut"));
    // The caption file of the language named the commands.
    EXPECT_EQ(form_->Action("FileOut")->Caption, "&Save");
}

} // namespace
