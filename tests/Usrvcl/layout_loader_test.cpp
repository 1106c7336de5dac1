/*
 * Tests writing a form's layout as text lines, applying such lines, and switching a form between a
 * stored layout and the designed one. A line with a leading dot carries the client size, the
 * others a control name with left, top, width and height. The tests change a form through the
 * string functions or a loader component and then compare bounds.
 */
#include <gtest/gtest.h>

#include "Usrvcl/Usrllds.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/streams.h"

namespace Usrvcl {
namespace {

class LayoutLoaderTest : public ::testing::Test {
protected:
    LayoutLoaderTest() : form(nullptr) {
        form.SetName("ManualForm");
        form.SetClientSize(185, 345);
        loader = new TLayoutLoader(&form);
        ok = new TPaintBox(&form);
        ok->SetName("OKBtn");
        ok->SetBounds(8, 310, 80, 21);
        view = new TPaintBox(&form);
        view->SetName("View");
        view->SetBounds(0, 0, 105, 105);
        unnamed = new TPaintBox(&form);
        unnamed->SetBounds(1, 1, 2, 2);
        panel = new TPaintBox(&form);
        panel->SetName("Panel1");
        // Owned by the panel, not the form, so its name is neither saved nor found when lines are
        // applied.
        inner = new TPaintBox(panel);
        inner->SetName("Inner");
        inner->SetBounds(5, 5, 10, 10);
    }

    void Load(std::initializer_list<std::string> lines) {
        Usrllds::LoadLayoutFromStrings(&form, TStrings(lines));
    }

    TForm form;
    TLayoutLoader* loader;
    TPaintBox* ok;
    TPaintBox* view;
    TPaintBox* unnamed;
    TPaintBox* panel;
    TPaintBox* inner;
};

TEST_F(LayoutLoaderTest, SavedLayoutListsTheSizeAndTheNamedControlsOfTheForm) {
    // Saving replaces earlier content. Panel1 was given no bounds, so its line shows the default
    // size of 105 by 105.
    TStrings lines{"old line"};
    Usrllds::SaveLayoutToStrings(&form, lines);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{".185 345", "OKBtn 8 310 80 21",
                                                       "View 0 0 105 105", "Panel1 0 0 105 105"}));
    TMemoryStream s;
    Usrllds::SaveLayoutToStream(&form, s);
    EXPECT_EQ(s.Bytes().substr(0, 10), ".185 345\r\n");
}

TEST_F(LayoutLoaderTest, LinesApplyInOrderAndTheLaterWins) {
    // Tabs, repeated spaces, a plus sign and trailing words are accepted, and unknown names are
    // skipped. Left -5 plus width 7 gives right 2, and top 6 plus height 8 gives bottom 14.
    Load({"OKBtn 1 2 3 4", ".100 200", "OKBtn\t-5  +6 7 8 trailing words", "Missing 1 1 1 1",
          "Inner 0 0 1 1"});
    EXPECT_EQ(ok->BoundsRect(), TRect(-5, 6, 2, 14));
    EXPECT_EQ(form.ClientWidth(), 100);
    EXPECT_EQ(form.ClientHeight(), 200);
    EXPECT_EQ(inner->BoundsRect(), TRect(5, 5, 15, 15)) << "not owned by the form";
}

TEST_F(LayoutLoaderTest, OnlyTheClientSizeLineChangesOnlyTheSize) {
    Load({".50 60"});
    EXPECT_EQ(form.ClientWidth(), 50);
    EXPECT_EQ(ok->BoundsRect(), TRect(8, 310, 88, 331));
}

TEST_F(LayoutLoaderTest, MalformedLinesRaiseAfterTheLinesBefore) {
    struct Case {
        std::string line;
        bool list_error;
    } cases[] = {
        {"OKBtn 1 2 3", false},
        {". 5", false},
        {"OKBtn a b c d", false},
        {"", true},
        {"OKBtn 1 2 3 99999999999", false},
        {"  \t", false},
    };
    for (const auto& c : cases) {
        ok->SetBounds(8, 310, 80, 21);
        // The bad line stands between two good ones: View has moved when the exception comes and
        // OKBtn has not, so there is no rollback.
        const TStrings lines{"View 1 1 1 1", c.line, "OKBtn 0 0 1 1"};
        if (c.list_error) {
            EXPECT_THROW(Usrllds::LoadLayoutFromStrings(&form, lines), EListError);
        } else {
            try {
                Usrllds::LoadLayoutFromStrings(&form, lines);
                ADD_FAILURE() << "accepted: " << c.line;
            } catch (const EReadError& e) {
                EXPECT_STREQ(e.what(), "LoadLayoutFromStrings");
            }
        }
        EXPECT_EQ(view->BoundsRect(), TRect(1, 1, 2, 2)) << c.line;
        EXPECT_EQ(ok->BoundsRect(), TRect(8, 310, 88, 331)) << c.line;
    }
}

TEST_F(LayoutLoaderTest, LoaderSwitchesBetweenCompactAndDesignedLayouts) {
    // Must run while the form still has its designed 185 by 345, which LoadInitialLayout later
    // brings back.
    form.NotifyLoaded();
    loader->SetLayout(TStrings{".120 150", "OKBtn 8 120 80 21", "View 0 0 50 50"});
    loader->LoadLayout();
    EXPECT_EQ(form.ClientHeight(), 150);
    EXPECT_EQ(view->Width(), 50);
    loader->LoadInitialLayout();
    EXPECT_EQ(form.ClientHeight(), 345);
    EXPECT_EQ(ok->BoundsRect(), TRect(8, 310, 88, 331));
    EXPECT_EQ(view->Width(), 105);
}

TEST(LayoutLoaderOwnerTest, LoaderWithoutAFormDoesNothing) {
    // With a plain component as owner there is no form to lay out, so even a malformed line raises
    // nothing.
    TComponent owner(nullptr);
    auto* loader = new TLayoutLoader(&owner);
    owner.NotifyLoaded();
    EXPECT_EQ(loader->GetInitialLayout().Count(), 0);
    loader->SetLayout(TStrings{"garbage"});
    EXPECT_NO_THROW(loader->LoadLayout());
}

} // namespace
} // namespace Usrvcl
