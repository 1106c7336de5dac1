// The texts the main window, the conversion dialogs, the question which earlier results go and
// the machine line's distance and soft-limit forms show, in both languages: in English no
// caption, hint, menu entry, tool button, list entry or label holds Japanese script; in
// Japanese none of them holds one of the English words the Japanese files translate.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <cstdlib>
#include <initializer_list>
#include <set>

#include "Usrvcl/clear_type_dialog.h"
#include "Usrvcl/dialog_captions.h"
#include "app/artwork_format_dialog.h"
#include "app/soft_limit_dialog.h"
#include "app/trip_condition_dialog.h"
#include "conversion_dialogs.h"
#include "modal_driver.h"
#include "platform/vcl/tree_view.h"
#include "screen_pictures.h"
#include "shell_fixture.h"

namespace {

bool IsJapaneseScript(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || // punctuation, kana
           (c >= 0x4E00 && c <= 0x9FFF) || // kanji
           (c >= 0xFF01 && c <= 0xFF9F);   // full-width forms, half-width kana
}

bool HoldsJapanese(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (IsJapaneseScript(c))
            return true;
    return false;
}

// The English words whose Japanese the Japanese files hold; a caption that is one of them
// (menu accelerators and dots aside) shows the other language.
bool IsTranslatedEnglishWord(const QString& text) {
    static const std::set<QString> words = {"layers",           "undo",  "redo", "yes", "no",
                                            "do not ask again", "cancel"};
    QString bare = text;
    bare.remove('&');
    bare.remove("...");
    return words.count(bare.trimmed().toLower()) > 0;
}

class TextWalk {
public:
    explicit TextWalk(bool japanese) : japanese_(japanese) {}

    void Check(const std::string& where, const QString& text) {
        ++texts_;
        if (japanese_ ? IsTranslatedEnglishWord(text) : HoldsJapanese(text))
            faults_.push_back(where + ": \"" + text.toStdString() + "\"");
    }
    void Check(const std::string& where, const std::string& text) {
        Check(where, QString::fromStdString(text));
    }

    // Every published text of the component and of the components it owns.
    void Components(TComponent& component, const std::string& owner) {
        const std::string where = owner + "." + component.Name();
        const TPropList props = component.PublishedProperties();
        for (const TPropInfo& prop : props.Items())
            if (prop.Kind == TTypeKind::String &&
                (prop.Name == "Caption" || prop.Name == "Hint" || prop.Name == "Text") &&
                prop.GetString)
                Check(where + "." + prop.Name, prop.GetString());
        for (int i = 0; i < component.ComponentCount(); ++i)
            Components(*component.Components(i), where);
    }

    // Every text of a Qt window and its children, as the user sees them.
    void Widgets(QWidget& window) {
        const std::string name = window.metaObject()->className();
        Check(name + " title", window.windowTitle());
        for (QWidget* child : window.findChildren<QWidget*>()) {
            const std::string where = name + "/" + child->metaObject()->className() + " " +
                                      child->objectName().toStdString();
            Check(where + " tip", child->toolTip());
            if (auto* button = qobject_cast<QAbstractButton*>(child))
                Check(where, button->text());
            if (auto* label = qobject_cast<QLabel*>(child))
                Check(where, label->text());
            if (auto* group = qobject_cast<QGroupBox*>(child))
                Check(where, group->title());
            if (auto* menu = qobject_cast<QMenu*>(child))
                Check(where, menu->title());
            if (auto* box = qobject_cast<QComboBox*>(child))
                for (int k = 0; k < box->count(); ++k)
                    Check(where + " entry " + std::to_string(k), box->itemText(k));
            if (auto* tabs = qobject_cast<QTabWidget*>(child))
                for (int k = 0; k < tabs->count(); ++k)
                    Check(where + " tab " + std::to_string(k), tabs->tabText(k));
            // "No" heads a column of numbers in both languages.
            if (auto* table = qobject_cast<QTableWidget*>(child))
                for (int k = 0; k < table->columnCount(); ++k)
                    if (table->horizontalHeaderItem(k) &&
                        table->horizontalHeaderItem(k)->text() != "No")
                        Check(where + " column " + std::to_string(k),
                              table->horizontalHeaderItem(k)->text());
        }
        for (QAction* action : window.findChildren<QAction*>()) {
            Check(name + " action " + action->objectName().toStdString(), action->text());
            Check(name + " action tip " + action->objectName().toStdString(), action->toolTip());
        }
    }

    int texts() const { return texts_; }
    std::string Faults() const {
        std::string all;
        for (const std::string& fault : faults_)
            all += fault + "\n";
        return all;
    }
    bool clean() const { return faults_.empty(); }

private:
    bool japanese_;
    int texts_ = 0;
    std::vector<std::string> faults_;
};

class InterfaceLanguage : public testing::TestWithParam<const char*> {};

TEST_P(InterfaceLanguage, EveryTextIsInTheChosenLanguage) {
    const bool japanese = std::string(GetParam()).rfind("ja", 0) == 0;
    ShellFixture shell(GetParam());
    std::unique_ptr<TForm1> form = shell.NewWindow();
    ASSERT_TRUE(form->FirstShow());
    TextWalk walk(japanese);
    walk.Components(*form, "Form1");
    walk.Widgets(*form->Handle());
    KeepPicture(*form->Handle(), "main_window", japanese);
    if (TTreeNode* root = form->TreeView1->Items().GetFirstNode())
        walk.Check("layer tree root", root->Text());

    int dialogs = 0;
    OpenConversionDialogs(form->Registry->Family<ConversionCommands>(), [&](QDialog& dialog) {
        dialog.show();
        ++dialogs;
        walk.Widgets(dialog);
        if (dialogs == 1)
            KeepPicture(dialog, "isolation_dialog", japanese);
        dialog.hide();
        return static_cast<int>(QDialog::Rejected);
    });

    // The question which earlier results a conversion deletes, and the machine line's forms of
    // the cutting distances and the soft limits, as their commands fill them.
    TForm41 clear(nullptr);
    LoadDialogCaptions(clear, "Form41", form->CaptionFileName);
    clear.RadioGroup1->setTitle(QString::fromStdString(form->Messages->GetMessage(1046)));
    mware::TPostInfoTable posts{};
    TIDD_TRIP_CND trip(posts, 3, form->DisplayUnitIndex());
    EXPECT_TRUE(trip.LoadCaptions(form->CamCaptionFileName));
    mware::TSoftLimits limits;
    TSoftLimitDlg1 soft(limits, form->DisplayUnitIndex());
    EXPECT_TRUE(soft.LoadCaptions(form->CamCaptionFileName));
    clear.show();
    walk.Widgets(clear);
    clear.hide();
    // The forms fill their unit texts as they open.
    trip.FormShow();
    soft.FormShow();
    for (QDialog* dialog : std::initializer_list<QDialog*>{&trip, &soft}) {
        dialog->show();
        walk.Widgets(*dialog);
        dialog->hide();
    }
    // The format dialog of the artwork conditions, both of its pages.
    {
        // The dialog stores into a working copy, as the conditions command gives it.
        mware::TProp_Cad working = form->CadBasis.Props();
        TForm4 format(working, -1, 1, true);
        format.CaptionFile = form->CaptionFileName;
        ModalDriver<TForm4> look([&](TForm4& shown) {
            walk.Widgets(shown);
            shown.Button1->click();
        });
        format.ShowModal();
    }
    form->EndProcess();

    EXPECT_GE(dialogs, 3) << "the isolation, outline and hatching dialogs";
    EXPECT_GT(walk.texts(), 400);
    EXPECT_TRUE(walk.clean()) << walk.Faults();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, InterfaceLanguage, testing::Values("C", "ja_JP.UTF-8"));

} // namespace
