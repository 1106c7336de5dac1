/*
 * Checks ownership, naming, loading and published properties of components, then the class
 * registry, control bounds and the graphics objects. The ownership tests build small trees of a
 * component that writes its name to a shared log, so the order of destruction and of loading can
 * be compared as a list of strings. The log is declared before the components in each of these
 * tests, because they still write to it while the test's locals are destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/class_registry.h"
#include "platform/vcl/component.h"
#include "platform/vcl/control.h"
#include "platform/vcl/exceptions.h"
#include "platform/vcl/graphics.h"

namespace {

// Records the order in which components die.
class Probe : public TComponent {
public:
    Probe(TComponent* owner, std::vector<std::string>& log, std::string name)
        : TComponent(owner), log_(log) {
        SetName(std::move(name));
    }
    ~Probe() override { log_.push_back(Name()); }
    void Loaded() override { log_.push_back("loaded " + Name()); }

private:
    // Held by reference, so the vector must outlive the probe: the destructor appends to it.
    std::vector<std::string>& log_;
};

TEST(ComponentTest, OwnerFreesItsComponentsLastCreatedFirst) {
    std::vector<std::string> log;
    {
        TComponent form(nullptr);
        new Probe(&form, log, "A");
        auto* b = new Probe(&form, log, "B");
        new Probe(b, log, "B1");
        new Probe(&form, log, "C");
        // Only direct children count: A, B and C. B1 belongs to B and goes when B does.
        EXPECT_EQ(form.ComponentCount(), 3);
    }
    // Each logs on entering its destructor, before its own components go.
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "B1", "A"}));
}

TEST(ComponentTest, DeletingAComponentRemovesItFromItsOwner) {
    std::vector<std::string> log;
    TComponent form(nullptr);
    auto* a = new Probe(&form, log, "A");
    new Probe(&form, log, "B");
    // Deleting takes the component off its owner's list, so the form does not delete it a second
    // time at the end of the test.
    delete a;
    ASSERT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.Components(0)->Name(), "B");
    EXPECT_EQ(form.FindComponent("A"), nullptr);
}

TEST(ComponentTest, FindComponentIgnoresCaseAndNamesAreUniquePerOwner) {
    std::vector<std::string> log;
    TComponent form(nullptr);
    auto* ok = new Probe(&form, log, "OKBtn");
    EXPECT_EQ(form.FindComponent("okbtn"), ok);
    EXPECT_EQ(form.FindComponent(""), nullptr);
    auto* other = new TComponent(&form);
    // Names clash without regard to case, and the refused name leaves the component with the empty
    // name it had.
    EXPECT_THROW(other->SetName("OKBTN"), EComponentError);
    EXPECT_EQ(other->Name(), "");
    TComponent elsewhere(nullptr);
    // A local with an owner must be declared after that owner: it is then destroyed first and
    // leaves the list before the owner deletes what remains there.
    Probe same_name(&elsewhere, log, "OKBtn");
    EXPECT_EQ(same_name.Name(), "OKBtn");
}

TEST(ComponentTest, LoadedReachesOwnedComponentsBeforeTheOwner) {
    std::vector<std::string> log;
    Probe form(nullptr, log, "Form");
    new Probe(&form, log, "A");
    form.NotifyLoaded();
    EXPECT_EQ(log, (std::vector<std::string>{"loaded A", "loaded Form"}));
    log.clear();
}

TEST(ComponentTest, PublishedPropertiesAreFoundByNameInAnyCase) {
    TForm form(nullptr);
    form.SetName("Form1");
    TPropInfo caption = GetPropInfo(form, "caption");
    ASSERT_EQ(caption.Kind, TTypeKind::String);
    caption.SetString("Hello");
    EXPECT_EQ(form.Caption(), "Hello");
    TPropInfo font = GetPropInfo(form, "Font");
    ASSERT_EQ(font.Kind, TTypeKind::Object);
    auto* f = dynamic_cast<TFont*>(font.GetObject());
    ASSERT_NE(f, nullptr);
    // The object handed out is the form's own font and not a copy, so a size set through it shows
    // in the form.
    GetPropInfo(*f, "Size").SetInteger(12);
    EXPECT_EQ(form.Font().Size(), 12);
    // An unknown property gives a record with an empty name instead of an exception.
    EXPECT_TRUE(GetPropInfo(form, "NoSuchThing").Name.empty());
    // Base class properties come first.
    EXPECT_EQ(form.PublishedProperties().Items().front().Name, "Name");
}

TEST(ComponentTest, RegisteredClassesAreCreatedByName) {
    RegisterComponent<TPaintBox>("Test", "TPaintBox");
    const TRegisteredClass* cls = FindComponentClass("TPaintBox");
    ASSERT_NE(cls, nullptr);
    TComponent owner(nullptr);
    TComponent* made = cls->Create(&owner);
    EXPECT_NE(dynamic_cast<TPaintBox*>(made), nullptr);
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_EQ(FindComponentClass("TNoSuchClass"), nullptr);
}

TEST(ControlTest, ChangedBoundsInvalidateAndEqualOnesDoNot) {
    TPaintBox box(nullptr);
    const int before = box.InvalidateCount();
    box.SetBounds(0, 0, 105, 105);
    // A new box already has these bounds, so setting them counts as no change.
    EXPECT_EQ(box.InvalidateCount(), before);
    box.SetBounds(1, 2, 30, 40);
    // Position and size change in one call, which invalidates once.
    EXPECT_EQ(box.InvalidateCount(), before + 1);
    EXPECT_EQ(box.Image().size(), QSize(30, 40));
    EXPECT_EQ(box.ClientRect(), TRect(0, 0, 30, 40));
}

TEST(GraphicsTest, RecallGuardsRestorePenAndBrushOnEveryExit) {
    TPen pen;
    TBrush brush;
    pen.SetColor(clRed);
    try {
        TPenRecall pr(pen);
        TBrushRecall br(brush);
        pen.SetColor(clBlue);
        pen.SetMode(pmXor);
        brush.SetStyle(bsClear);
        // Unwinding destroys both guards before the handler runs, and that puts the pen and brush
        // back to red, copying and solid.
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(pen.Color(), clRed);
    EXPECT_EQ(pen.Mode(), pmCopy);
    EXPECT_EQ(brush.Style(), bsSolid);
}

TEST(GraphicsTest, FontSizeAndHeightAgreeAtNinetySixDots) {
    TFont font;
    font.SetSize(9);
    // 9 points at 96 dots an inch are 9 * 96 / 72 = 12 pixels, negative as a character height
    // without internal leading.
    EXPECT_EQ(font.Height(), -12);
    EXPECT_EQ(font.Size(), 9);
    int changes = 0;
    font.OnChange = [&](TObject*) { ++changes; };
    // Size 9 already gave this height, so no change is reported.
    font.SetHeight(-12);
    EXPECT_EQ(changes, 0);
    font.SetName("IPAGothic");
    EXPECT_EQ(changes, 1);
}

} // namespace
