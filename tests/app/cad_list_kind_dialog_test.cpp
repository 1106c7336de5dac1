// The kind chooser of other CAD lists: the remembered CAD system and the list kind.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "Usrvcl/radio_group_box.h"
#include "app/cad_list_kind_dialog.h"
#include "dialog_test_support.h"

namespace {

// The chooser TForm33 is run against a temporary program ini to check which CAD system it
// preselects and what it writes back. The names are set first, then the form is shown, directly or
// through ShowModal, where a scripted user clicks the buttons. OK ends with 1 and stores the
// index, Cancel ends with 2 and leaves it alone.
const std::vector<std::string> kNames = {"CAD A", "CAD B", "CAD C"};

TEST(CadListKindDialog, TheRememberedIndexSelectsItsSystem) {
    struct Case {
        const char* settings;
        int selected;
    };
    // With three names the valid indexes are 0 to 2, so 3 is the first one out of range. A combo
    // box without a selection reports -1.
    const Case cases[] = {
        {"", -1},
        {"[SystemDefine]\nAPERTURE_TABLEREAD_INDEX=2\n", 2},
        {"[SystemDefine]\nAPERTURE_TABLEREAD_INDEX=3\n", -1},
        {"[SystemDefine]\nAPERTURE_TABLEREAD_INDEX=x\n", -1},
        {"[SystemDefine]\nAPERTURE_TABLEREAD_INDEX=-4\n", -1},
    };
    for (const Case& c : cases) {
        ScopedProgramIni ini(c.settings);
        TForm33 form;
        form.SetCadNames(kNames);
        form.FormShow();
        EXPECT_EQ(form.ComboBox1->currentIndex(), c.selected) << c.settings;
    }
}

TEST(CadListKindDialog, OkNeedsASystemAndRemembersIt) {
    ScopedProgramIni ini("");
    TForm33 form;
    form.SetCadNames(kNames);
    TDialogTexts texts{"RadioGroupIndex0=Apertures", "RadioGroupIndex1=Drills"};
    form.SetListKindItems(texts);
    // The user is set up before ShowModal, which returns only after these clicks have closed the
    // form.
    ScopedUser user(ScopedUser::For<TForm33>([](TForm33& shown) {
        shown.Button1->click(); // nothing chosen: stays open
        EXPECT_TRUE(shown.isVisible());
        shown.ComboBox1->setCurrentIndex(1);
        shown.RadioGroup1->Item(1)->click();
        shown.Button1->click();
    }));
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_EQ(form.CadKind(), 1);
    EXPECT_FALSE(form.ReadAsApertures());
    EXPECT_EQ(form.RadioGroup1->Item(0)->text().toStdString(), "Apertures");
    EXPECT_NE(ini.contents().find("APERTURE_TABLEREAD_INDEX=1"), std::string::npos);
}

TEST(CadListKindDialog, CancelKeepsTheRememberedIndex) {
    ScopedProgramIni ini("[SystemDefine]\nAPERTURE_TABLEREAD_INDEX=0\n");
    TForm33 form;
    form.SetCadNames(kNames);
    ScopedUser user(ScopedUser::For<TForm33>([](TForm33& shown) {
        // The selection is changed before cancelling, so that an index stored by mistake would
        // show up as 2 instead of 0.
        shown.ComboBox1->setCurrentIndex(2);
        shown.Button2->click();
    }));
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_NE(ini.contents().find("APERTURE_TABLEREAD_INDEX=0"), std::string::npos);
}

} // namespace
