// The aperture editor: the grid of a table, edits in the display unit, the refusals of "完了",
// the selection mode and the import of another CAD system's list.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "aperture_samples.h"
#include "app/aperture_editor.h"
#include "app/cad_list_kind_dialog.h"
#include "dialog_test_support.h"
#include "modal_driver.h"
#include "platform/user_services.h"
#include "support/file_chooser.h"
#include "support/scoped_env.h"

#include <fstream>

namespace {

using namespace aperture_samples;

// Plays the user of the editor and of the kind chooser it opens.
class EditorUser {
public:
    std::function<void(TForm6&)> editor;
    std::function<void(TForm33&)> chooser;

    Usrvcl::TModalRunner runner() {
        return [this](QDialog& shown) {
            if (auto* form = dynamic_cast<TForm6*>(&shown))
                editor(*form);
            else if (auto* kind = dynamic_cast<TForm33*>(&shown); kind && chooser)
                chooser(*kind);
            else
                shown.done(2);
            return shown.isVisible() ? 0 : shown.result();
        };
    }
};

TEST(ApertureEditor, TheGridShowsTheTableAndAddingMakesTheLastRowEditable) {
    std::vector<cutils::TAperture> apertures = table();
    TForm6 form(&apertures, 1, true);
    form.FormShow();
    form.show();
    QTableWidget* grid = form.StringGrid1;
    ASSERT_EQ(grid->rowCount(), 8); // six apertures, the header and the empty last row
    EXPECT_EQ(form.Cell(2, 3), "POLYGON");
    EXPECT_EQ(form.Cell(4, 3), "6");
    EXPECT_EQ(form.Cell(5, 3), "45.000");
    EXPECT_EQ(form.Cell(8, 4), "THERMAL");
    EXPECT_EQ(form.Cell(2, 6), "NOTHING");
    EXPECT_EQ(form.Cell(6, 1), "0.100");
    struct Case {
        int column, row;
        bool selectable;
    };
    for (const Case& c : {Case{1, 1, true}, Case{3, 4, false}, Case{6, 1, false}, Case{8, 4, false},
                          Case{1, 7, false}, Case{5, 2, true}})
        EXPECT_EQ(form.StringGrid1SelectCell(c.column, c.row), c.selectable)
            << c.column << "," << c.row;
    EXPECT_FALSE(grid->item(7, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(1, 3)->flags() & Qt::ItemIsEditable);

    // A right click on the row number opens the row menu; "Add" opens the last row.
    const QRect number = grid->visualItemRect(grid->item(7, 0));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(number.center()),
                        QPointF(grid->viewport()->mapToGlobal(number.center())), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
    ASSERT_EQ(form.PopupMenu1->actions().size(), 1);
    EXPECT_EQ(form.PopupMenu1->actions()[0]->text().toStdString(), "Add");
    form.PopupMenu1->actions()[0]->trigger();
    form.PopupMenu1->hide();
    EXPECT_EQ(grid->rowCount(), 9);
    EXPECT_EQ(grid->currentRow(), 7);
    EXPECT_TRUE(grid->item(7, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(form.StringGrid1SelectCell(1, 8));
    EXPECT_EQ(form.FCaches[TForm6::kSizeX].size(), 9u);

    // The shape menu of column 2 writes the chosen shape.
    form.FPopupRow = 7;
    form.FPopupCol = 2;
    form.BuildPopup(0);
    form.PopupMenu1->actions()[3]->trigger();
    EXPECT_EQ(form.Cell(2, 7), "POLYGON");
}

TEST(ApertureEditor, AJapaneseUserSeesTheShapesInJapaneseAndTheTableComesBackTheSame) {
    testing_support::ScopedEnv language("LC_ALL", "ja_JP.UTF-8");
    std::vector<cutils::TAperture> apertures = table();
    const std::vector<cutils::TAperture> before = apertures;
    TForm6 form(&apertures, 1, true);
    struct Case {
        int row;
        const char* shown;
    };
    for (const Case& c : {Case{1, "円"}, Case{3, "多角形"}, Case{4, "マクロ"}, Case{6, "なし"}})
        EXPECT_EQ(form.Cell(2, c.row), c.shown) << c.row;
    // The shape popup offers the same names, and the English name typed by habit still reads.
    form.BuildPopup(0);
    QStringList offered;
    for (const QAction* action : form.PopupMenu1->actions())
        offered << action->text();
    EXPECT_EQ(offered, (QStringList{"円", "矩形", "長円", "多角形"}));
    EditorUser user;
    user.editor = [&](TForm6& shown) {
        shown.SetCell(2, 2, "OBLONG");
        shown.Button3->click();
    };
    ScopedUser scope(user.runner());
    EXPECT_EQ(form.ShowModal(), 1);
    ASSERT_EQ(apertures.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(apertures[k].kind, k == 1 ? cutils::apOblong : before[k].kind) << k;
    EXPECT_EQ(apertures[3].macro_name, "THERMAL");
}

TEST(ApertureEditor, FixedRowsCannotBeSelected) {
    std::vector<cutils::TAperture> apertures = table();
    TForm6 form(&apertures, 1, true);
    form.FFixedRows = 1;
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(form.StringGrid1SelectCell(1, row), row >= 5) << row;
}

TEST(ApertureEditor, DoneKeepsUntouchedSizesExactAndConvertsTypedOnes) {
    struct Case {
        const char* what;
        int metric;
        const char* typed_x; // nullptr leaves the cell
        double expected_x;
        const char* typed_rotation;
        double expected_rotation;
    };
    const Case cases[] = {
        {"inches untouched", 0, nullptr, 0.254, nullptr, 45},
        {"inches typed", 0, "0.020", 0.020 * kInch, "30", 30},
        {"inches typed as shown", 0, "0.010", 0.254, nullptr, 45},
        {"millimetres typed", 1, "0.3", 0.3, "45.000", 45},
    };
    for (const Case& c : cases) {
        std::vector<cutils::TAperture> apertures = table();
        TForm6 form(&apertures, c.metric, true);
        EXPECT_EQ(form.Cell(3, 1), c.metric == 0 ? "0.010" : "0.254") << c.what;
        EXPECT_EQ(form.Cell(5, 3), "45.000") << c.what;
        EditorUser user;
        user.editor = [&](TForm6& shown) {
            if (c.typed_x)
                shown.SetCell(3, 1, c.typed_x);
            if (c.typed_rotation)
                shown.SetCell(5, 3, c.typed_rotation);
            shown.Button3->click();
        };
        ScopedUser scope(user.runner());
        EXPECT_EQ(form.ShowModal(), 1) << c.what;
        ASSERT_EQ(apertures.size(), 6u) << c.what;
        EXPECT_DOUBLE_EQ(apertures[0].size1, c.expected_x) << c.what;
        EXPECT_DOUBLE_EQ(apertures[0].hole1, 0.1) << c.what;
        EXPECT_DOUBLE_EQ(apertures[2].size2, c.expected_rotation) << c.what;
        EXPECT_EQ(apertures[2].vertices, 6);
        // The macro comes back whole; the undefined row keeps its D-code without a shape.
        EXPECT_EQ(apertures[3].macro_name, "THERMAL");
        EXPECT_EQ(apertures[3].parameters, (std::vector<double>{1.5, 0.2}));
        EXPECT_EQ(apertures[5].kind, cutils::apNone);
        EXPECT_EQ(apertures[5].number, 15);
    }
}

TEST(ApertureEditor, RefusalsKeepTheEditorOpenAndTheTableUnchanged) {
    struct Case {
        const char* what;
        int column, row;
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {"same D-code", 1, 2, "10", "同じＤコードが複数あります"},
        {"size not a number", 3, 2, "1,5", "不正な値がありましたline : 2"},
        {"polygon with 13 sides", 4, 3, "13", "不正な値がありましたline : 3"},
        {"polygon with 2 sides", 4, 3, "2", "不正な値がありましたline : 3"},
        {"negative D-code", 1, 2, "-5", ""},
    };
    for (const Case& c : cases) {
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        std::vector<cutils::TAperture> apertures = table();
        const std::vector<cutils::TAperture> before = apertures;
        TForm6 form(&apertures, 1, true);
        bool stayed_open = false;
        EditorUser user;
        user.editor = [&](TForm6& shown) {
            shown.SetCell(c.column, c.row, c.text);
            shown.Button3->click();
            stayed_open = shown.isVisible();
            shown.Button1->click();
        };
        ScopedUser run(user.runner());
        EXPECT_EQ(form.ShowModal(), 2) << c.what;
        EXPECT_TRUE(stayed_open) << c.what;
        EXPECT_EQ(apertures.size(), before.size()) << c.what;
        EXPECT_DOUBLE_EQ(apertures[1].size1, before[1].size1) << c.what;
        ASSERT_EQ(services.messages().size(), 1u) << c.what;
        // The sign is refused by the integer conversion, with its own message.
        const std::string& shown = services.messages()[0].text;
        EXPECT_EQ(c.message.empty() ? !shown.empty() : shown == c.message, true)
            << c.what << ": " << shown;
    }
}

TEST(ApertureEditor, SelectionModeRefusesOblongsMacrosAndUndefinedApertures) {
    struct Case {
        int row;
        int result;
        const char* message;
    };
    const Case cases[] = {{1, 1, ""},
                          {3, 1, ""},
                          {4, 2, "bad shape"},
                          {5, 2, "bad shape"},
                          {6, 2, "no aperture"},
                          {7, 2, "no aperture"}};
    for (const Case& c : cases) {
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        std::vector<cutils::TAperture> apertures = table();
        TForm6 form(&apertures, 1, false);
        form.FBadShapeMessage = "bad shape";
        form.FNoApertureMessage = "no aperture";
        EditorUser user;
        user.editor = [&](TForm6& shown) {
            shown.StringGrid1->setCurrentCell(c.row, 0);
            shown.Button3->click();
            if (shown.isVisible())
                shown.Button1->click();
        };
        ScopedUser run(user.runner());
        EXPECT_EQ(form.ShowModal(), c.result) << c.row;
        if (c.result == 1) {
            EXPECT_EQ(form.ChosenIndex(), c.row - 1);
            EXPECT_TRUE(services.messages().empty());
        } else {
            ASSERT_EQ(services.messages().size(), 1u) << c.row;
            EXPECT_EQ(services.messages()[0].text, c.message) << c.row;
        }
        EXPECT_EQ(apertures.size(), 6u);
    }
}

TEST(ApertureEditor, ImportsAChosenListAndCancelLeavesTheTable) {
    testing_support::TempDir folder;
    std::ofstream(folder.file("APL.ini")) << "[PROTEL]\nCONVUNIT=0.0254\n";
    const std::string list = folder.file("list.rep");
    std::ofstream(list) << "D10 ROUNDED 60 60\nD20 RECTANGULAR 50 30\n";
    ScopedProgramIni ini("[SystemDefine]\nDO_NOT_AUTO_CADTABLE_READ=1\n");
    const std::vector<std::string> names = {"OrCAD", "OrCAD 10.3", "Zuken", "Zuken BD", "Protel"};
    for (const bool done : {true, false}) {
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scope(services);
        testing_support::ScriptedFileChooser files;
        files.choose(list);
        std::vector<cutils::TAperture> apertures = {aperture(10, cutils::apCircle, 1.0),
                                                    aperture(11, cutils::apCircle, 2.0)};
        TForm6 form(&apertures, 1, true);
        form.FAplFolder = folder.path();
        form.FCadNames = &names;
        std::vector<std::string> shown_codes;
        EditorUser user;
        user.chooser = [](TForm33& kind) {
            kind.ComboBox1->setCurrentIndex(4);
            kind.Button1->click();
        };
        user.editor = [&](TForm6& shown) {
            shown.Button2->click();
            for (int row = 1; row < shown.StringGrid1->rowCount() - 1; ++row)
                shown_codes.push_back(shown.Cell(1, row) + " " + shown.Cell(3, row));
            (done ? shown.Button3 : shown.Button1)->click();
        };
        ScopedUser run(user.runner());
        EXPECT_EQ(form.ShowModal(), done ? 1 : 2);
        EXPECT_EQ(shown_codes, (std::vector<std::string>{"10 1.524", "11 2.000", "20 1.270"}));
        if (done) {
            ASSERT_EQ(apertures.size(), 3u);
            EXPECT_DOUBLE_EQ(apertures[0].size1, 60 * 0.0254);
            EXPECT_EQ(apertures[2].kind, cutils::apRectangle);
        } else {
            ASSERT_EQ(apertures.size(), 2u);
            EXPECT_DOUBLE_EQ(apertures[0].size1, 1.0);
        }
        EXPECT_NE(ini.contents().find("APERTURE_TABLEREAD_INDEX=4"), std::string::npos);
        // Only the chooser's missing caption file was reported.
        ASSERT_EQ(services.messages().size(), 1u);
        EXPECT_EQ(services.messages()[0].text, "Message 1067");
    }
}

TEST(ApertureEditor, AMissingSettingsFileIsReportedWithItsPath) {
    testing_support::TempDir folder;
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    std::vector<cutils::TAperture> apertures = table();
    TForm6 form(&apertures, 1, true);
    form.FAplFolder = folder.path();
    form.Button2Click();
    ASSERT_EQ(services.messages().size(), 1u);
    const std::string& text = services.messages()[0].text;
    EXPECT_NE(text.find("\n" + folder.file("APL.ini")), std::string::npos) << text;
    EXPECT_EQ(form.StringGrid1->rowCount(), 8);
}

} // namespace
