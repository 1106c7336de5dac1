#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "Usrvcl/Pasutils.h"
#include "Usrvcl/Usrcbds.h"
#include "platform/user_services.h"

namespace Usrvcl {
namespace {

void ChangeClipboard(const char* text) {
    QGuiApplication::clipboard()->setText(text);
    QCoreApplication::processEvents();
}

TEST(ClipboardViewerTest, EveryViewerHearsEveryChange) {
    TComponent form(nullptr);
    auto* first = new TClipboardViewer(&form);
    auto* second = new TClipboardViewer(&form);
    int a = 0, b = 0;
    first->OnDrawClipboard = [&](TObject*) { ++a; };
    second->OnDrawClipboard = [&](TObject*) { ++b; };
    ChangeClipboard("one");
    ChangeClipboard("two");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    delete first;
    ChangeClipboard("three");
    EXPECT_EQ(b, 3);
}

TEST(ClipboardViewerTest, FailingHandlerIsReportedAndOthersStillHear) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scoped(services);
    TComponent form(nullptr);
    auto* failing = new TClipboardViewer(&form);
    auto* other = new TClipboardViewer(&form);
    failing->OnDrawClipboard = [](TObject*) { throw std::runtime_error("handler failed"); };
    int heard = 0;
    other->OnDrawClipboard = [&](TObject*) { ++heard; };
    ChangeClipboard("four");
    EXPECT_EQ(heard, 1);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, "handler failed");
}

TEST(ClipboardViewerTest, DestroyedViewerIsNotCalled) {
    int heard = 0;
    {
        TClipboardViewer viewer(nullptr);
        viewer.OnDrawClipboard = [&](TObject*) { ++heard; };
    }
    ChangeClipboard("five");
    EXPECT_EQ(heard, 0);
}

TEST(CreateComponentTest, MakesAComponentOfTheRegisteredClass) {
    Usrcbds::Register();
    const TRegisteredClass* cls = FindComponentClass("TClipboardViewer");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Page, "User");
    TComponent owner(nullptr);
    TComponent* made = Pasutils::CreateComponent(*cls, &owner);
    EXPECT_NE(dynamic_cast<TClipboardViewer*>(made), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 1);
}

} // namespace
} // namespace Usrvcl
