/*
 * Checks a loader that sets the properties of a form and its components from a caption file, and
 * that writes such a file from them. Most tests build a small form, feed it text through a memory
 * stream and look at the properties afterwards; the save tests go through a temporary file, read
 * as plain lines, through the loader, or both. Lines take effect under a header with the form's
 * name, and a key is a path through owned components to a property or to an entry of a variable
 * list. Line breaks and backslashes are escaped on saving and restored on loading, which the
 * closing tests check separately along with the variable list itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Usrvcl/Usrvars.h"
#include "platform/file_io.h"
#include "platform/sysutils.h"
#include "platform/vcl/control.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/streams.h"
#include "support/temp_dir.h"

namespace Usrvcl {
namespace {

class TestButton : public TControl {
public:
    using TControl::TControl;
    // The base call has to stay: only Caption is added here, so a key such as Label1.Hint is found
    // through what TControl publishes.
    void PublishProperties(TPropList& list) override {
        TControl::PublishProperties(list);
        list.AddString(
            "Caption", [this] { return Caption(); },
            [this](const std::string& v) { SetCaption(v); });
    }
};

// Publishes one property of each kind the loader has to handle: an integer, an object holding a
// list of strings, and a string.
class TestCombo : public TControl {
public:
    using TControl::TControl;
    TStrings items;
    long long item_index = -1;
    std::string text;
    void PublishProperties(TPropList& list) override {
        TControl::PublishProperties(list);
        list.AddInteger(
            "ItemIndex", [this] { return item_index; }, [this](long long v) { item_index = v; });
        // There is a getter but no setter: the loader fills the list it is handed, from comma text
        // such as Top,Bottom.
        list.AddObject("Items", [this] { return &items; });
        list.AddString(
            "Text", [this] { return text; }, [this](const std::string& v) { text = v; });
    }
};

// A form as the designer leaves it: Japanese texts, components owned by the form, one button
// owned by a panel instead.
class VariableLoaderTest : public ::testing::Test {
protected:
    // The components are not deleted here, since each belongs to the owner given to its
    // constructor. InnerBtn belongs to Panel1, so its path from the form is Panel1.InnerBtn. The
    // names set here are what the keys and section headers in the tests refer to.
    VariableLoaderTest() : form(nullptr) {
        form.SetName("DrillCondForm1");
        form.SetCaption("穴あけ条件");
        loader = new TVariableLoader(&form);
        loader->SetName("VariableLoader1");
        ok = new TestButton(&form);
        ok->SetName("OKBtn");
        ok->SetCaption("了解");
        label = new TestButton(&form);
        label->SetName("Label1");
        combo = new TestCombo(&form);
        combo->SetName("ComboBox1");
        list = new TVariableList(&form);
        list->SetName("VariableList1");
        list->Strings().SetText("T0=穴あけ条件\nC0=確認\n");
        panel = new TestButton(&form);
        panel->SetName("Panel1");
        inner = new TestButton(panel);
        inner->SetName("InnerBtn");
    }

    void Load(const std::string& text) {
        TMemoryStream s(text);
        loader->LoadFromStream(s);
    }

    // Catches EPropertyError alone; a conversion error passes through to the test. Lines applied
    // before the error keep their effect on the form.
    std::string LoadError(const std::string& text) {
        try {
            Load(text);
        } catch (const EPropertyError& e) {
            return e.what();
        }
        return "no error";
    }

    TForm form;
    TVariableLoader* loader;
    TestButton* ok;
    TestButton* label;
    TestCombo* combo;
    TVariableList* list;
    TestButton* panel;
    TestButton* inner;
    testing_support::TempDir temp;
};

TEST_F(VariableLoaderTest, OwnerSectionSetsPropertiesByPath) {
    Load("# Created on today\r\n"
         "[DrillCondForm1]\r\n"
         "Caption=Drilling conditions\r\n"
         "OKBtn.Caption=OK\r\n"
         "Label1.Hint=First line\\nSecond line\r\n"
         "ComboBox1.Items=Top,Bottom\r\n"
         "Font.Name=Tahoma\r\n"
         "Font.Size=8\r\n"
         "VariableList1.T0=Drilling conditions\r\n"
         "combobox1.itemindex=$1\r\n");
    EXPECT_EQ(form.Caption(), "Drilling conditions");
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(label->Hint(), "First line\nSecond line");
    EXPECT_EQ(combo->items.Lines(), (std::vector<std::string>{"Top", "Bottom"}));
    // The value $1 is hexadecimal notation for 1, and the key was written in lower case, so names
    // in a path match without regard to case.
    EXPECT_EQ(combo->item_index, 1);
    EXPECT_EQ(form.Font().Name(), "Tahoma");
    EXPECT_EQ(form.Font().Size(), 8);
    EXPECT_EQ(list->GetValue("T0"), "Drilling conditions");
    // The text names T0 only, so C0 keeps the value the form was built with.
    EXPECT_EQ(list->GetValue("C0"), "確認");
}

// Lines ahead of the first header and lines in foreign sections are passed over, even one without
// an equals sign. A header's name is trimmed and what follows its bracket is ignored, so "[
// DrillCondForm1 ] trailing text" opens the form's section. The section may also come twice, and
// both parts apply.
TEST_F(VariableLoaderTest, SectionsOfOtherFormsAreNotExamined) {
    Load("Caption=before any section\n"
         "[OtherForm]\n"
         "no equals sign here\n"
         "[ DrillCondForm1 ] trailing text\n"
         "Caption=Mine\n"
         "[OtherForm]\n"
         "Caption=Theirs\n"
         "[DrillCondForm1]\n"
         "OKBtn.Caption=Again\n");
    EXPECT_EQ(form.Caption(), "Mine");
    EXPECT_EQ(ok->Caption(), "Again");
}

// A header must start in the first column: " [NotAHeader]" is read as a key line and fails for
// lack of an equals sign. An unclosed bracket is an error in any section, whereas a missing equals
// sign counts only in the form's own. The message repeats the line untrimmed, hence the two spaces
// in the first case.
TEST_F(VariableLoaderTest, MalformedLinesStopLoadingAfterWhatCameBefore) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[DrillCondForm1]\nCaption=Set\n [NotAHeader]\nOKBtn.Caption=Late\n",
         "Syntax error  [NotAHeader]"},
        {"[DrillCondForm1]\nCaption=Set\n[Broken\nOKBtn.Caption=Late\n", "Syntax error [Broken"},
        {"[Other]\nCaption=x\n[DrillCondForm1]\nCaption=Set\nNoEquals\n", "Syntax error NoEquals"},
        {"Caption=Set\n[Other]\n[Broken too\n", "Syntax error [Broken too"},
    };
    for (const auto& c : cases) {
        // The form is shared by all cases, so both captions are reset or a value from the previous
        // case could pass for a new one.
        form.SetCaption("design");
        ok->SetCaption("design");
        EXPECT_EQ(LoadError(c.text), c.error);
        EXPECT_EQ(ok->Caption(), "design");
    }
    EXPECT_EQ(LoadError("[DrillCondForm1]\nCaption=Set\n[Broken\n"), "Syntax error [Broken");
    // There is no rollback: Caption was set before the broken line and stays set.
    EXPECT_EQ(form.Caption(), "Set");
}

TEST_F(VariableLoaderTest, KeyIsTrimmedAndValueKeptVerbatim) {
    Load("[DrillCondForm1]\n  OKBtn.Caption \t=  spaced value  \n");
    EXPECT_EQ(ok->Caption(), "  spaced value  ");
}

TEST_F(VariableLoaderTest, TheWholeListAsCommaTextOverridesItsEntries) {
    // The designer's form of a list: every entry on one line. Entries it names are replaced or
    // added, the others keep their built-in texts.
    Load("[DrillCondForm1]\n"
         "VariableList1.Strings=\"T0=Drilling conditions\",\"S1=Two\\nlines\","
         "\"X9=Extra, with comma\"\n");
    EXPECT_EQ(list->GetValue("T0"), "Drilling conditions");
    EXPECT_EQ(list->GetValue("C0"), "確認");
    EXPECT_EQ(list->GetValue("S1"), "Two\nlines");
    EXPECT_EQ(list->GetValue("X9"), "Extra, with comma");
    // The key Strings addresses the list as a whole and must not end up as an entry with that
    // name.
    EXPECT_EQ(list->Strings().IndexOfName("Strings"), -1);
}

// The part after the dot is trimmed, so " C0 " finds C0. S0 is not in the list beforehand and is
// added.
TEST_F(VariableLoaderTest, EmptyVariableListValueRemovesTheEntry) {
    Load("[DrillCondForm1]\nVariableList1. C0 =\nVariableList1.S0=New\\nLine\n");
    EXPECT_EQ(list->Strings().IndexOfName("C0"), -1);
    // GetValue also returns an empty string for a missing entry, so only the index check above
    // proves that C0 was removed.
    EXPECT_EQ(list->GetValue("C0"), "");
    EXPECT_EQ(list->GetValue("S0"), "New\nLine");
}

TEST_F(VariableLoaderTest, KeysThatNameNothingAreSkippedOrReported) {
    const std::string text = "[DrillCondForm1]\nRemovedBtn.Caption=x\nOKBtn.Captoin=y\n"
                             "InnerBtn.Caption=z\nPanel1.InnerBtn.Caption=Reached\n";
    Load(text);
    // InnerBtn.Caption=z had no effect, while the full path through Panel1 was applied, although
    // unknown keys stood before it.
    EXPECT_EQ(inner->Caption(), "Reached");
    loader->IgnoreUnexpected = false;
    EXPECT_EQ(LoadError("[DrillCondForm1]\nRemovedBtn.Caption=x\n"),
              "Key RemovedBtn.Caption not found");
    // When the component exists but the property does not, the message holds the last part of the
    // key only; with a missing component, as above, it holds the whole key.
    EXPECT_EQ(LoadError("[DrillCondForm1]\nOKBtn.Captoin=y\n"), "Key Captoin not found");
    // Only ownership counts: the panel's button is not the form's.
    EXPECT_EQ(LoadError("[DrillCondForm1]\nInnerBtn.Caption=z\n"),
              "Key InnerBtn.Caption not found");
}

// IgnoreUnexpected is still true here: it covers unknown keys, not values that cannot be
// converted.
TEST_F(VariableLoaderTest, NonNumericIntegerValueRaisesConversionError) {
    EXPECT_THROW(Load("[DrillCondForm1]\nFont.Size=big\n"), EConvertError);
}

TEST_F(VariableLoaderTest, ShiftJisFileWithBackslashTrailBytesLoads) {
    // 表 is 95 5C in Shift-JIS: its trail byte is not an escape.
    Load("[DrillCondForm1]\r\nCaption=\x95\x5Cn\\n\r\n");
    // The value consists of 表, the letter n and an escaped line break. Undoing escapes byte by
    // byte would join the trail byte 5C to the first n and turn them into a line break, so
    // character boundaries must be known first.
    EXPECT_EQ(form.Caption(), "表n\n");
}

TEST_F(VariableLoaderTest, MissingFileOrFolderRaisesAndAppliesNothing) {
    // The second path is the temporary folder itself, which exists but is no file; it has to raise
    // the same error as a missing one.
    for (const std::string& path : {temp.file("missing.txt"), temp.path()}) {
        EXPECT_THROW(loader->LoadFromFile(path), EFOpenError) << path;
        EXPECT_EQ(form.Caption(), "穴あけ条件") << path;
    }
}

TEST_F(VariableLoaderTest, SavedFileLoadsBackIntoTheForm) {
    label->SetHint("two\nlines \\ here");
    combo->items.SetCommaText("\"a b\",c");
    const std::string path = temp.file("captions.txt");
    loader->SaveToFile(path, false);
    // Plain lines without unescaping, so the checks below see the text as it stands in the file;
    // IndexOf looks for a whole line.
    TStrings saved;
    saved.LoadFromFile(path);
    EXPECT_EQ(saved[0], "#");
    EXPECT_EQ(saved[1].rfind("# Created on ", 0), 0u);
    EXPECT_EQ(saved[3], "[DrillCondForm1]");
    EXPECT_NE(saved.IndexOf("Label1.Hint=two\\nlines \\\\ here"), -1);
    EXPECT_NE(saved.IndexOf("Font.Charset=1"), -1);
    EXPECT_NE(saved.IndexOf("VariableList1.T0=穴あけ条件"), -1);
    EXPECT_NE(saved.IndexOf("Panel1.InnerBtn.Caption="), -1);
    EXPECT_NE(saved.IndexOf("ComboBox1.ItemIndex=-1"), -1);

    // Every value checked below is changed first, so it can only come back through the file.
    form.SetCaption("changed");
    label->SetHint("changed");
    combo->items.Clear();
    list->SetValue("T0", "changed");
    form.Font().SetSize(20);
    loader->LoadFromFile(path);
    EXPECT_EQ(form.Caption(), "穴あけ条件");
    EXPECT_EQ(label->Hint(), "two\nlines \\ here");
    EXPECT_EQ(combo->items.Lines(), (std::vector<std::string>{"a b", "c"}));
    EXPECT_EQ(list->GetValue("T0"), "穴あけ条件");
    EXPECT_NE(form.Font().Size(), 20);
}

// The font's name and the variable list's values are written escaped as the captions are, so
// line breaks and backslashes in them come back as they were and break no line of the file.
TEST_F(VariableLoaderTest, SavedTextsWithLineBreaksAndBackslashesLoadBackAsTheyWere) {
    const std::string path = temp.file("captions.txt");
    // Written raw, "two\nlines" would put "lines" on a line of its own, which has no equals sign
    // and would stop the load. "\\n stays two characters" needs its backslash doubled, or it would
    // come back as a line break.
    for (const std::string text :
         {"two\nlines", "back \\ slash", "\\n stays two characters", "carriage\rreturn"}) {
        form.Font().SetName(text);
        list->SetValue("T0", text);
        loader->SaveToFile(path, false);
        form.Font().SetName("changed");
        list->SetValue("T0", "changed");
        loader->LoadFromFile(path);
        EXPECT_EQ(form.Font().Name(), text);
        EXPECT_EQ(list->GetValue("T0"), text);
        EXPECT_EQ(list->GetValue("C0"), "確認") << "no line of the file was broken";
    }
}

// A component's name is how the file's sections and the dialogs find it: a caption file that
// names it sets nothing, and is reported when unexpected keys are.
TEST_F(VariableLoaderTest, ACaptionFileCannotRenameAComponent) {
    Load("[DrillCondForm1]\nName=Other\nOKBtn.Name=Other\nFont.Name=Tahoma\n");
    EXPECT_EQ(form.Name(), "DrillCondForm1");
    EXPECT_EQ(ok->Name(), "OKBtn");
    EXPECT_EQ(form.Font().Name(), "Tahoma") << "a font's name is one of its texts";
    loader->IgnoreUnexpected = false;
    // The property exists, yet it is reported in the same way as an unknown one, with the last
    // part of the key.
    EXPECT_EQ(LoadError("[DrillCondForm1]\nName=Other\n"), "Key Name not found");
    EXPECT_EQ(LoadError("[DrillCondForm1]\nOKBtn.Name=Other\n"), "Key Name not found");
    EXPECT_EQ(form.Name(), "DrillCondForm1");
}

TEST_F(VariableLoaderTest, AppendRetiresStaleKeysAndAddsNewOnes) {
    const std::string path = temp.file("captions.txt");
    // The form's section holds one key that still exists and one whose component does not. The
    // [Other] section has to come through untouched.
    platform::write_file_atomically(path,
                                    "[DrillCondForm1]\r\nCaption=Kept\r\nGoneBtn.Caption=x\r\n"
                                    "[Other]\r\nCaption=y\r\n");
    loader->SaveToFile(path, true);
    TStrings once;
    once.LoadFromFile(path);
    EXPECT_EQ(once[1], "Caption=Kept");
    // A stale key is not deleted but marked with a leading dash, so the lines after it keep their
    // positions.
    EXPECT_EQ(once[2], "-GoneBtn.Caption=x");
    EXPECT_EQ(once[4], "Caption=y");
    EXPECT_EQ(once.IndexOf("Caption=穴あけ条件"), -1) << "a key the file has is not written again";
    EXPECT_NE(once.IndexOf("OKBtn.Caption=了解"), -1);

    loader->SaveToFile(path, true);
    TStrings twice;
    twice.LoadFromFile(path);
    // The second block holds its header and nothing else.
    EXPECT_EQ(twice[twice.Count() - 1], "[DrillCondForm1]");
    EXPECT_EQ(twice[twice.Count() - 3].rfind("# Added on ", 0), 0u);
    // A second append finds all keys present and adds five lines, the header being the last and
    // the "# Added on" line two above it.
    EXPECT_EQ(twice.Count(), once.Count() + 5);
}

TEST(EscapeTest, EscapesAndTheirInverse) {
    struct Case {
        std::string plain;
        std::string escaped;
    } cases[] = {
        {"a\nb", "a\\nb"},
        {"a\r\nb", "a\\r\\nb"},
        {"back\\slash", "back\\\\slash"},
        {"\\n", "\\\\n"},
        {"", ""},
        {"表示\n", "表示\\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Usrvars::EscapeCRLF(c.plain), c.escaped);
        EXPECT_EQ(Usrvars::UnescapeCRLF(c.escaped), c.plain);
    }
    // Only \r, \n and a doubled backslash are escapes. An unknown pair such as \t and a single
    // backslash at the end stay as they are.
    EXPECT_EQ(Usrvars::UnescapeCRLF("a\\tb\\"), "a\\tb\\");
}

// Keys are read trimmed, and a line without an equals sign has an empty key. SetKey keeps the
// value of " T0 =First" but turns "NoEquals" into "E2=", as that line has no value to keep. Index
// 2 is past the last line and raises.
TEST(VariableListTest, KeysAndValuesOfLines) {
    TVariableList list(nullptr);
    list.Strings().SetText(" T0 =First\nNoEquals\n");
    EXPECT_EQ(list.GetKey(0), "T0");
    EXPECT_EQ(list.GetKey(1), "");
    list.SetKey(0, "E1");
    list.SetKey(1, "E2");
    EXPECT_EQ(list.Strings().Lines(), (std::vector<std::string>{"E1=First", "E2="}));
    EXPECT_THROW(list.GetKey(2), EListError);
}

TEST(VariableListTest, FindVariableListSearchesOwnedComponentsDepthFirst) {
    TComponent form(nullptr);
    auto* holder = new TComponent(&form);
    auto* deep = new TVariableList(holder);
    deep->SetName("VariableList1");
    auto* shallow = new TVariableList(&form);
    shallow->SetName("VariableList1");
    // The holder is the form's first component and is searched to the bottom before the next one,
    // so the deeper list wins over the shallow one.
    EXPECT_EQ(Usrvars::FindVariableList(&form, "VariableList1"), deep);
    // The name must match in case here, unlike the component names in a caption file.
    EXPECT_EQ(Usrvars::FindVariableList(&form, "variablelist1"), nullptr);
    // The search includes the component it starts from.
    EXPECT_EQ(Usrvars::FindVariableList(shallow, "VariableList1"), shallow);
}

TEST(VariableLoaderLoadedTest, LoadedFiresTheEvent) {
    TForm form(nullptr);
    auto* loader = new TVariableLoader(&form);
    int fired = 0;
    // Counts an event only if its sender is the loader itself, so a wrong sender leaves fired at
    // 0.
    loader->OnLoaded = [&](TObject* sender) { fired += sender == loader; };
    form.NotifyLoaded();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(loader->IgnoreUnexpected);
}

} // namespace
} // namespace Usrvcl
