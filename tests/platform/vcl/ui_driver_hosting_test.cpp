// The class library's controls as the user-interface driver sees them: windows named after
// their components, and painted controls (labels, speed buttons) found, read and clicked.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QWidget>

#include "platform/ui_driver/ui_driver.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/control.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/ui_driver_hosting.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/ui_driver_client.h"

namespace {

using testing_support::UiDriverClient;

TEST(UiDriverHosting, WindowsCarryTheirComponentsNames) {
    TForm form(nullptr);
    form.SetName("Form7");
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetName("Panel1");
    EXPECT_EQ(form.Handle()->objectName(), "Form7");
    EXPECT_EQ(panel->Handle()->objectName(), "Panel1");
    // A name given after the window was made reaches it too.
    panel->SetName("Options");
    EXPECT_EQ(panel->Handle()->objectName(), "Options");
}

TEST(UiDriverHosting, PaintedControlsAreFoundReadAndClicked) {
    testing_support::TempDir runtime;
    testing_support::ScopedEnv asked(ui_driver::kDriverVariable, runtime.file("driver"));
    StartUiDriverIfAsked();

    TForm form(nullptr);
    form.SetName("Form3");
    form.SetCaption("Depth settings");
    form.SetBounds(0, 0, 300, 120);
    auto* label = new TCustomLabel(&form);
    label->SetName("Label1");
    label->SetParent(&form);
    label->SetCaption("Cutting depth:");
    label->SetBounds(8, 8, 200, 20);
    auto* cramped = new TCustomLabel(&form);
    cramped->SetName("Label2");
    cramped->SetParent(&form);
    cramped->SetAutoSize(false);
    cramped->SetCaption("A caption much wider than its label");
    cramped->SetBounds(8, 30, 30, 20);
    auto* button = new TSpeedButton(&form);
    button->SetName("SpeedButton1");
    button->SetParent(&form);
    button->SetCaption("Apply");
    button->SetBounds(8, 60, 80, 24);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form.Show();

    const bool connected =
        testing_support::DriveFromThread(runtime.file("driver"), [](UiDriverClient& client) {
            const QJsonObject found =
                client.Call({{"cmd", "find"}, {"window", "Form3"}, {"path", QJsonArray{"Label1"}}});
            ASSERT_TRUE(found.value("ok").toBool())
                << found.value("error").toString().toStdString();
            const QJsonObject widget = found.value("widget").toObject();
            EXPECT_EQ(widget.value("text").toString(), "Cutting depth:");
            EXPECT_EQ(widget.value("class").toString(), "TCustomLabel");
            EXPECT_TRUE(widget.value("painted").toBool());
            EXPECT_TRUE(widget.value("fits").toBool());
            EXPECT_FALSE(client
                             .Call({{"cmd", "find"},
                                    {"window", "Depth settings"},
                                    {"path", QJsonArray{"Label2"}}})
                             .value("widget")
                             .toObject()
                             .value("fits")
                             .toBool());

            const QJsonObject click = client.Call(
                {{"cmd", "click"}, {"window", "Depth settings"}, {"path", QJsonArray{"=Apply"}}});
            EXPECT_TRUE(click.value("ok").toBool())
                << click.value("error").toString().toStdString();
            client.Call({{"cmd", "idle"}});

            bool listed = false;
            for (const QJsonValue& entry :
                 client.Call({{"cmd", "texts"}, {"window", "Form3"}}).value("texts").toArray())
                listed |= entry.toObject().value("kind").toString() == "painted" &&
                          entry.toObject().value("text").toString() == "Cutting depth:";
            EXPECT_TRUE(listed);
        });
    EXPECT_TRUE(connected);
    EXPECT_EQ(clicks, 1);
}

} // namespace
