// The pattern settings dialog picks its artwork number in the aperture editor: the editor opens
// in selection mode on the typed entry, OK gives the entry chosen, a cancel keeps the number,
// and the caller's table stays as it was.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "Usrvcl/artwork_picker.h"
#include "app/aperture_editor.h"
#include "app/artwork_picker_editor.h"
#include "app/pattern_setting_dialog.h"
#include "dialog_test_support.h"
#include "mware/condition_file.h"
#include "platform/user_services.h"

namespace {

TEST(ArtworkPicker, TheEditorPicksTheArtworkNumberOnACopyOfTheTable) {
    const Usrvcl::TArtworkPicker previous = Usrvcl::SetArtworkPicker(PickArtworkInEditor);
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    mware::TMWConditions conditions;
    mware::SetDefaultConditions(conditions);
    const std::vector<cutils::TAperture> apertures = conditions.ArtWorkApertures;
    ASSERT_GT(apertures.size(), 8u);
    struct Case {
        bool ok;
        const char* expected;
    };
    for (const Case c : {Case{true, "7"}, Case{false, "5"}}) {
        int land = 0;
        int artwork = 5;
        TForm26 dialog(nullptr, apertures, &land, &artwork, 1, conditions);
        int start_row = -1;
        bool editable = true;
        ScopedUser user(ScopedUser::For<TForm6>([&](TForm6& editor) {
            start_row = editor.StringGrid1->currentRow();
            editable = editor.FEditable;
            editor.StringGrid1->setCurrentCell(8, 1);
            editor.SetCell(1, 8, "999"); // not taken: a copy
            (c.ok ? editor.Button3 : editor.Button1)->click();
        }));
        dialog.show();
        ASSERT_TRUE(dialog.Button1->isEnabled()) << "a picker is installed";
        dialog.Button1->click();
        EXPECT_EQ(start_row, 6) << "the typed entry + 1";
        EXPECT_FALSE(editable);
        EXPECT_EQ(dialog.Edit1->text().toStdString(), c.expected);
    }
    EXPECT_EQ(apertures.size(), conditions.ArtWorkApertures.size());
    Usrvcl::SetArtworkPicker(previous);
}

} // namespace
