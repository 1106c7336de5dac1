// A layer's references to its table's layer settings list, and the name a layer is shown by.
#include "engine/base/strings.h"
#include "engine/layers/layer_settings_refs.h"
#include "engine/layers/settings_envs.h"
#include "tests/engine/engine_message_texts.h"
#include "tests/engine/layers/layer_db_fixture.h"

namespace {

class LayerSettingsRefsTest : public LayerDbTest {
protected:
    void SetUp() override {
        LayerDbTest::SetUp();
        setup_envs_t* envs = setup_envs();
        envs->named[0] = envs_named_t{str_dup("Copper"), 4, 7};
        envs->named_count = 1;
    }
    void TearDown() override {
        setup_envs_release(setup_envs());
        setup_envs_defaults(setup_envs());
        LayerDbTest::TearDown();
    }
};

} // namespace

TEST_F(LayerSettingsRefsTest, OneEntryPerNameWithTheEnvsValues) {
    layer_setting_list_t* list = layer_setting_list();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(layer_setting_add(list, 3, "copper"), 0);
    ASSERT_EQ(layer_setting_add(list, 5, "Silk"), 0);
    ASSERT_EQ(layer_setting_add(list, 7, "COPPER"), 0);
    ASSERT_EQ(layer_setting_add(list, 120, "far"), 0);
    layer_t* layer = add(1);
    ASSERT_EQ(layer_settings_bind(layer), 0);
    EXPECT_EQ(layer->attr.setting_count, 3);
    const layer_setting_ref_t* copper = layer_setting_of_slot(layer, 3);
    ASSERT_NE(copper, nullptr);
    EXPECT_STREQ(copper->name, "copper");
    EXPECT_EQ(copper->a, 4);
    EXPECT_EQ(copper->b, 7);
    // Names are one entry whatever their letter case; a name the envs section lacks gets -1, 0.
    EXPECT_EQ(layer_setting_of_slot(layer, 7), copper);
    const layer_setting_ref_t* silk = layer_setting_of_slot(layer, 5);
    ASSERT_NE(silk, nullptr);
    EXPECT_EQ(silk->a, -1);
    EXPECT_EQ(silk->b, 0);
    // A slot beyond the table points at nothing, but its name has an entry.
    EXPECT_EQ(layer_setting_of_slot(layer, 120), nullptr);
    EXPECT_EQ(layer_setting_of_slot(layer, 0), nullptr);

    ASSERT_EQ(layer_settings_unbind(layer), 0);
    EXPECT_EQ(layer->attr.setting_count, 0);
    EXPECT_EQ(layer_setting_of_slot(layer, 3), nullptr);
}

TEST_F(LayerSettingsRefsTest, BindingAllRebindsEveryLiveLayer) {
    layer_t* first = add(1);
    layer_t* second = add(2);
    ASSERT_EQ(layer_setting_add(layer_setting_list(), 0, "Copper"), 0);
    ASSERT_EQ(layer_settings_bind_all(), 0);
    EXPECT_EQ(first->attr.setting_count, 1);
    EXPECT_EQ(second->attr.setting_count, 1);
    // Rebinding after the list changed drops what is no longer there.
    EXPECT_EQ(0, layer_setting_list_clear(layer_setting_list()));
    ASSERT_EQ(layer_settings_bind_all(), 0);
    EXPECT_EQ(first->attr.setting_count, 0);
    EXPECT_EQ(layer_setting_of_slot(second, 0), nullptr);
    EXPECT_EQ(layer_settings_bind(nullptr), 0xF001);
    EXPECT_EQ(layer_settings_unbind(nullptr), 0xF001);
}

TEST_F(LayerSettingsRefsTest, DisplayNameIsTheNameOrTheKindsText) {
    layer_t* layer = add(1);
    {
        EngineMessageTexts texts;
        EXPECT_EQ(0, layer_set_kind(layer, LAYER_KIND_DRILL));
        EXPECT_STREQ(layer_display_name(layer), "Drill");
        EXPECT_EQ(0, layer_set_kind(layer, 4711)); // not in the kind list: the text of position 0
        EXPECT_STREQ(layer_display_name(layer), "Top");
        EXPECT_EQ(0, layer_set_name(layer, "F_Cu"));
        EXPECT_STREQ(layer_display_name(layer), "F_Cu");
        EXPECT_STREQ(layer_display_name(nullptr), "");
    }

    // Without message texts the kind is shown in the message files' undefined form.
    EXPECT_EQ(0, layer_set_name(layer, nullptr));
    EXPECT_STREQ(layer_display_name(layer), "@wqd/dbio/info/layer,0 msf undefined");
}
