// The path conversion driven as a user drives it: each picked text becomes its strokes (stroke
// font, on the current layer with the current pen) or its character outlines (another font, on
// its own layer), one undo step per text, until Esc. The fill conversion changes nothing.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "edit_command_driver.h"
#include "edit_command_fixture.h"
#include "mware/text_object.h"

namespace {

using chain_type = mware::db_cad2::figure_type::polyarc_type;
using text_type = mware::db_cad2::figure_type::text_type;

// Texts are put on one layer while another layer of the same board is current. Where the new
// figures turn up therefore tells which way the conversion went: strokes on the current layer,
// outlines on the text's own. On() sorts the live figures of a layer by kind, and Run() plays the
// prepared clicks through the command.
class PathConversion : public EditCommandFixture {
protected:
    void SetUp() override {
        EditCommandFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Needs a second layer on the board of the texts; with only one, the two results could not
        // be told apart and the test stops at the check below.
        for (const auto& b : form->CadBasis.Props().boards)
            if (b.handle == board && b.layer_props.size() > 1)
                second = b.layer_props[1].handle;
        ASSERT_NE(second, 0);
        UseRoundAperture();
        form->TreePanel->currentBoardHandle = board;
        form->TreePanel->currentLayerHandle = second;
        // One registered name of each kind: the stroke font and an outline font.
        form->Settings.FontNames = {"(stroke_font)", "DejaVu Sans"};
        // A text's style is its index in this list: 0 is the stroke font, 1 the outline font, and
        // 5 lies outside. The database gets the same list, so a number means the same font in both
        // places.
        db().text_fonts = form->Settings.FontNames;
    }

    void AddText(const std::string& s, int style, double x) {
        mware::TTextObject text;
        text.text = s;
        text.x = x;
        text.height = 2;
        text.width = 1.5;
        text.style = style;
        ASSERT_TRUE(db().AddTextObject(board, layer, text));
        db().registered_geoms.clear();
        form->CadView->ForceRedraw();
    }

    // The clicks must end with Escape, since the command keeps asking for the next text.
    // Afterwards the action is unchecked and no text is left selected.
    void Run(EditCommandDriver& user) {
        form->RunAction(form->Action("ProcePath"));
        EXPECT_TRUE(user.Finished());
        EXPECT_FALSE(form->Action("ProcePath")->Checked);
        EXPECT_TRUE(db().selected_geoms.empty());
    }

    // Strokes are expected as open chains with pen 0, outlines as closed chains without pen.
    // Whatever fits neither goes to other, so a figure of the wrong form is counted and not
    // overlooked.
    struct Counts {
        int texts = 0, open_with_pen = 0, closed_without_pen = 0, other = 0;
    };
    Counts On(int layer_handle) {
        Counts c;
        for (auto& b : db().main_model.boards())
            for (auto& l : b.layers()) {
                if (b.prop().handle != board || l.prop().handle != layer_handle)
                    continue;
                for (auto& p : l.patterns()) {
                    // Figures that are not live are skipped, so a converted text or an undone
                    // stroke does not count.
                    if (!mware::is_live(p.prop()))
                        continue;
                    // The kind is settled first: after the text and the non-chain branches only
                    // chains remain, and the later branches look just at open or closed and at the
                    // pen.
                    if (boost::get<text_type>(&p.figure().variant))
                        ++c.texts;
                    else if (!boost::get<chain_type>(&p.figure().variant))
                        ++c.other;
                    else if (!p.prop().IsClosed() && !p.without_pen() && p.pen_index() == 0)
                        ++c.open_with_pen;
                    else if (p.prop().IsClosed() && p.without_pen())
                        ++c.closed_without_pen;
                    else
                        ++c.other;
                }
            }
        return c;
    }

    std::string LastMessage() const {
        const auto& messages = shell.services.messages();
        return messages.empty() ? std::string() : messages.back().text;
    }

    int second = 0;
};

TEST_F(PathConversion, AStrokeFontTextBecomesStrokesOnTheCurrentLayer) {
    AddText("AB", 0, 0);
    EditCommandDriver user(*form);
    user.Click({0.5, 0.5}).Escape();
    Run(user);
    EXPECT_EQ(On(layer).texts, 0) << "the text is gone from its own layer";
    EXPECT_EQ(On(layer).open_with_pen, 0);
    const Counts strokes = On(second);
    EXPECT_GE(strokes.open_with_pen, 2) << "strokes of A and B with the current pen";
    // The counts are never negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(strokes.other + strokes.closed_without_pen + strokes.texts, 0);
    EXPECT_EQ(Steps(), 1);
    // One undo takes the strokes away and brings the text back, so both changes belong to the same
    // step.
    form->EditUndoExecute(form.get());
    EXPECT_EQ(On(layer).texts, 1);
    EXPECT_EQ(On(second).open_with_pen, 0);
}

TEST_F(PathConversion, TheLayerLockHoldsWhileTheCommandRuns) {
    AddText("AB", 0, 0);
    EditCommandDriver user(*form);
    bool locked = false;
    // The flag has to be caught from inside the running command, as it is down again by the time
    // Run returns.
    user.During([&] { locked = form->TreePanel->pointEntryActive; }).Escape();
    Run(user);
    EXPECT_TRUE(locked) << "no drill layer may become current meanwhile";
    EXPECT_FALSE(form->TreePanel->pointEntryActive);
}

TEST_F(PathConversion, AnOutlineFontTextBecomesCharacterOutlinesOnItsOwnLayer) {
    AddText("O", 1, 0);
    EditCommandDriver user(*form);
    user.Click({0.5, 0.5}).Escape();
    Run(user);
    const Counts own = On(layer);
    EXPECT_EQ(own.texts, 0);
    EXPECT_EQ(own.closed_without_pen, 2) << "the O's outline and its hole";
    // The other layer is the current one here, so finding nothing on it shows that outlines ignore
    // the current layer.
    EXPECT_EQ(On(second).open_with_pen + On(second).closed_without_pen, 0);
    EXPECT_EQ(Steps(), 1);
}

// The texts stand at x = 0, 10 and 20. Four clicks give three steps, because the one at (5, -8)
// hits no text and neither ends the command nor adds a step.
TEST_F(PathConversion, ThreeTextsAreThreeStepsAndUndoBringsTheLastBackFirst) {
    AddText("A", 0, 0);
    AddText("B", 0, 10);
    AddText("C", 0, 20);
    EditCommandDriver user(*form);
    // A click beside every text picks nothing and is asked again.
    user.Click({0.5, 0.5}).Click({5, -8}).Click({10.5, 0.5}).Click({20.5, 0.5}).Escape();
    Run(user);
    EXPECT_EQ(On(layer).texts, 0);
    EXPECT_EQ(Steps(), 3);
    form->EditUndoExecute(form.get());
    // Filled while the live texts of the layer are counted; with exactly one found, it can only
    // hold the text that the undo brought back.
    mware::TTextObject back;
    int found = 0;
    for (auto& b : db().main_model.boards())
        for (auto& l : b.layers())
            for (auto& p : l.patterns())
                if (b.prop().handle == board && l.prop().handle == layer &&
                    mware::is_live(p.prop()) && mware::GetTextObject(p.figure(), back))
                    ++found;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(back.text, "C");
}

TEST_F(PathConversion, ATextThatGivesNothingStaysWithAMessage) {
    // The current pen is one the board does not have: no stroke could be drawn with it.
    form->ComboBox3->Items().Add("D11");
    // Index 1 is the entry just added, given that the box held one entry before.
    form->ComboBox3->SetItemIndex(1);
    AddText("AB", 0, 0);
    EditCommandDriver user(*form);
    user.Click({0.5, 0.5}).Escape();
    Run(user);
    EXPECT_EQ(On(layer).texts, 1);
    EXPECT_EQ(On(second).open_with_pen + On(second).other, 0);
    EXPECT_EQ(LastMessage(), form->Messages->GetMessage(2064));
    EXPECT_EQ(Steps(), 0);
}

// The list has two fonts, so style 5 has no entry. Unlike a text that yields no strokes, this one
// is passed over without a message.
TEST_F(PathConversion, AFontNumberOutsideTheListIsIgnored) {
    AddText("AB", 5, 0);
    EditCommandDriver user(*form);
    user.Click({0.5, 0.5}).Escape();
    Run(user);
    EXPECT_EQ(On(layer).texts, 1);
    EXPECT_EQ(Steps(), 0);
    EXPECT_TRUE(shell.services.messages().empty());
}

TEST_F(PathConversion, AnEmptyFontListDoesNotStart) {
    form->Settings.FontNames.clear();
    AddText("AB", 0, 0);
    // Called without a driver, as there is nobody to answer a pick: the command has to return at
    // once.
    form->ProcePathExecute(form.get());
    EXPECT_FALSE(form->Action("ProcePath")->Checked);
    EXPECT_EQ(On(layer).texts, 1);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PathConversion, TheFillConversionChangesNothing) {
    AddText("AB", 0, 0);
    // A selection is made first, so the test also shows that the command leaves it as it was.
    Select(0);
    const int steps = Steps();
    const std::size_t selected = db().selected_geoms.size();
    form->Action3Execute(form.get());
    EXPECT_FALSE(form->ConvertLineFillToPolygons(board, layer));
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(db().selected_geoms.size(), selected);
    EXPECT_EQ(On(layer).texts, 1);
}

TEST_F(PathConversion, BothCommandsStandInTheConversionMenus) {
    for (const char* language : {"ENG", "JPN"}) {
        const std::string menus = shell.install() + "/" + language + "/cad_menus.ami";
        std::ifstream in(menus);
        // The empty braces are the end-of-stream iterator, so the whole file is read. A menu file
        // that cannot be opened gives an empty text, and the searches below then fail.
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // The commas on both sides make the name match as a whole field, not as the beginning of a
        // longer name.
        for (const char* action : {"ProcePath", "Action3"})
            EXPECT_NE(text.find(std::string(",") + action + ","), std::string::npos)
                << action << " in " << menus;
    }
    // This text stands in for a number without a message, so a message that contains it is not
    // defined.
    const std::string missing = form->Messages->GetMessage(99997);
    for (int number : {2038, 2064})
        EXPECT_EQ(form->Messages->GetMessage(number).find(missing), std::string::npos) << number;
}

} // namespace
