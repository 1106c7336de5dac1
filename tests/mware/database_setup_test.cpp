// The database object's defaults, its initialisation from the board templates, the labels in
// the user's language, and the document reset.

#include "database_fixture.h"

namespace {

using namespace db_test;

// Covers the state of a database when constructed, after InitDatabase and after ResetDocument. The
// plain tests build their own database, while the database_setup tests start from the two sample
// templates that the fixture installs. InitDatabase keeps the templates in the database, and
// ResetDocument later builds the boards again from that kept list. Both also work on the props
// snapshot: new board handles follow the boards it lists, so a test that wants handles from 1
// again assigns a fresh TProp_Cad before the reset.
TEST(database_object, FreshObjectHasItsDefaults) {
    mware::mware_basis db;
    EXPECT_EQ(&db.CurrentModel(), &db.main_model);
    EXPECT_EQ(db.paper_type, 6);
    double x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    db.GetPaperRect(x0, y0, x1, y1);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(x1, 148);
    EXPECT_EQ(y1, 105);
    EXPECT_EQ(db.paper_list.size(), 9u);
    EXPECT_EQ(db.paper_list[0].second.x2, 1189);
    EXPECT_EQ(db.system_palette.size(), 16u);
    EXPECT_EQ(db.system_palette[db.system_color_index.selection], 0x00FFFF);
    EXPECT_EQ(db.draw_style, 2);
    EXPECT_EQ(db.candidate_limit, 40);
    EXPECT_EQ(db.grid.pitch_x, 2.54);
    EXPECT_TRUE(db.templates.empty());
    EXPECT_TRUE(db.labels.empty());
}

TEST(database_object, SelectorChoosesTheModel) {
    mware::mware_basis db;
    // The values 3 and -1 name no model of their own and fall back to the main model.
    const std::pair<int, mware::db_cad2*> cases[] = {
        {0, &db.main_model}, {1, &db.process_model}, {2, &db.preview_model},
        {3, &db.main_model}, {-1, &db.main_model},
    };
    for (const auto& [selector, model] : cases) {
        db.current_model = selector;
        EXPECT_EQ(&db.CurrentModel(), model) << selector;
    }
    // The loop leaves the selector at -1; switching the process model on and off ends at 0, not at
    // the value held before.
    db.SelectProcessModel(true);
    EXPECT_TRUE(db.IsOtherModelCurrent());
    db.SelectProcessModel(false);
    EXPECT_EQ(db.ModelSelector(), 0);
}

class database_setup : public database_fixture {};

TEST_F(database_setup, InitialisationBuildsOneBoardPerTemplate) {
    ASSERT_EQ(db.main_model.boards().size(), 2u);
    ASSERT_EQ(props.boards.size(), 2u);
    const mware::db_cad2::board_type& artwork = db.main_model.boards()[0];
    EXPECT_EQ(artwork.prop().handle, 1);
    EXPECT_EQ(artwork.prop().name, "Artwork");
    ASSERT_EQ(artwork.layers().size(), 2u);
    // Layer handles count within their board, so the first layer of the second board is again 1.
    EXPECT_EQ(artwork.layers()[1].prop().handle, 2);
    EXPECT_EQ(artwork.layers()[1].prop().name, "Bottom");
    EXPECT_EQ(artwork.layers()[1].prop().fill_color, 0x00FF00);
    EXPECT_TRUE(artwork.layers()[1].prop().visible);
    EXPECT_EQ(artwork.layers()[1].prop().layer_type2, mware::tcUser);
    EXPECT_EQ(artwork.pens().size(), 2u); // one per aperture
    EXPECT_EQ(db.main_model.boards()[1].prop().board_type, mware::tbDrill);
    EXPECT_EQ(props.undo_position, -1);
    EXPECT_EQ(props.redo_position, -1);
    EXPECT_EQ(db.new_layer_colors.size(), 8u);
    EXPECT_EQ(db.rainbow_colors.size(), 7u);
    ASSERT_EQ(db.templates.size(), 2u);
    EXPECT_EQ(db.templates[1].handle, 2);
    EXPECT_EQ(db.templates[0].layers[1].handle, 2);
}

// The template vector is both input and output: the handles given to boards and layers are written
// into the caller's own list, and its other values, such as the colours, stay.
TEST_F(database_setup, InitialisationHandsTheTemplatesBackWithHandles) {
    mware::mware_basis other;
    mware::TProp_Cad other_props;
    std::vector<mware::TCadFolder> given = sample_templates();
    // Starts at -1 so that the expected 0 must have been written by the call.
    int result = -1;
    other.InitDatabase(other_props, given, "unused", result);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0].handle, 1);
    EXPECT_EQ(given[1].handle, 2);
    EXPECT_EQ(given[1].layers[0].handle, 1);
    EXPECT_EQ(given[0].layers[0].color3, 0x0000FF);
}

TEST(database_labels, LabelsFollowTheUserLanguage) {
    struct lang_case {
        int language;
        const char* label2;
        const char* label22;
        const char* loading;
    };
    // German gets the same labels as English; of the three languages here only Japanese has its
    // own.
    const lang_case cases[] = {
        {platform::LANG_ENGLISH, "flash/drill", "Design Datam", "Loading data to the DB"},
        {platform::LANG_GERMAN, "flash/drill", "Design Datam", "Loading data to the DB"},
        {platform::LANG_JAPANESE, "フラッシュ", "図面原点", "ＤＢへ格納中"},
    };
    for (const lang_case& c : cases) {
        mware::mware_basis db;
        mware::TProp_Cad props;
        // An empty template list is valid: the labels are still filled in and the model simply has
        // no boards.
        std::vector<mware::TCadFolder> none;
        db.InitDatabase(props, none, c.language);
        ASSERT_EQ(db.labels.size(), 29u);
        EXPECT_EQ(db.labels[0], "");
        EXPECT_EQ(db.labels[2], c.label2);
        EXPECT_EQ(db.labels[22], c.label22);
        EXPECT_EQ(db.progress_texts.loading, c.loading);
        EXPECT_TRUE(db.main_model.boards().empty());
    }
}

TEST(database_reset, ResetBuildsTheTemplateBoardsAndLayers) {
    mware::mware_basis db;
    mware::TProp_Cad props;
    std::vector<mware::TCadFolder> templates;
    // The zero checks that a template without layers still gets its board and uses up handle 2.
    const int layer_counts[] = {2, 0, 3, 1, 4};
    for (int k = 0; k < 5; ++k) {
        mware::TCadFolder folder(k, "board " + std::to_string(k));
        for (int l = 0; l < layer_counts[k]; ++l)
            folder.layers.emplace_back(l, "layer " + std::to_string(l));
        templates.push_back(folder);
    }
    db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    // InitDatabase has already listed five boards in the snapshot; without a fresh one the reset
    // would number on from 6.
    props = mware::TProp_Cad();
    db.ResetDocument(props);
    ASSERT_EQ(db.main_model.boards().size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const auto& board = db.main_model.boards()[static_cast<std::size_t>(k)];
        EXPECT_EQ(board.prop().handle, k + 1);
        ASSERT_EQ(board.layers().size(), static_cast<std::size_t>(layer_counts[k]));
        for (int l = 0; l < layer_counts[k]; ++l)
            EXPECT_EQ(board.layers()[static_cast<std::size_t>(l)].prop().handle, l + 1);
    }
}

TEST_F(database_setup, ResetLeavesNoPatternsAndNoHistory) {
    // The add happens inside an open step, so the reset has a recorded undo unit to throw away.
    db.UndoStart();
    add(1, 1, circle(0, 0, 1));
    db.UndoStop();
    // Puts the pattern into the process model too, so that its count of 0 after the reset shows
    // that both models were emptied.
    db.process_model = db.main_model;
    db.paper_type = 2;
    db.name_sequence = 9;
    db.SetPointLine(cutils::TutilsLine(0, 0, 1, 1));
    props = mware::TProp_Cad();
    db.ResetDocument(props);
    EXPECT_EQ(db.CountPatterns(0), 0);
    EXPECT_EQ(db.CountPatterns(1), 0);
    EXPECT_EQ(props.undo_position, -1);
    EXPECT_EQ(props.redo_position, -1);
    EXPECT_TRUE(db.UndoBuffer().steps.empty());
    EXPECT_EQ(db.paper_type, 6);
    EXPECT_EQ(db.name_sequence, 1);
    EXPECT_FALSE(db.point_line_shown);
    EXPECT_EQ(props.boards.size(), 2u);
}

TEST_F(database_setup, ResetContinuesTheHandlesOfAFilledSnapshot) {
    // The model is rebuilt, not extended, so it still has two boards, but they take the next free
    // handles, 3 and 4, and the kept templates follow with the same numbers.
    db.ResetDocument(props); // the snapshot still lists boards 1 and 2
    ASSERT_EQ(db.main_model.boards().size(), 2u);
    EXPECT_EQ(db.main_model.boards()[0].prop().handle, 3);
    EXPECT_EQ(db.main_model.boards()[1].prop().handle, 4);
    EXPECT_EQ(db.templates[0].handle, 3);
}

TEST_F(database_setup, TemplatesCanBeReplaced) {
    std::vector<mware::TCadFolder> one = {mware::TCadFolder(0, "Only")};
    db.SetTemplates(one);
    props = mware::TProp_Cad();
    db.ResetDocument(props);
    ASSERT_EQ(db.main_model.boards().size(), 1u);
    EXPECT_TRUE(db.main_model.boards()[0].layers().empty());
}

} // namespace
