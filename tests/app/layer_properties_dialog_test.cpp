// The layer properties form: what each board kind lets the user change, and that only "完了"
// reaches the layer record.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "Usrvcl/radio_group_box.h"
#include "app/layer_properties_dialog.h"
#include "app/layer_type_rows.h"
#include "dialog_test_support.h"
#include "modal_driver.h"
#include "platform/vcl/color_dialog.h"

namespace {

// One board of the given kind with one layer: handles 4 and 9.
mware::TProp_Cad one_layer(mware::TCadBoardType board_type, mware::TCadLayerType layer_type,
                           std::int8_t draw_style) {
    mware::Prop_Board board("Board");
    board.handle = 4;
    board.board_type = board_type;
    mware::Prop_Layer layer("Layer");
    layer.handle = 9;
    layer.layer_type = layer_type;
    layer.draw_style = draw_style;
    layer.line_color = 0x0000FF;
    layer.clear_color = 0x00FF00;
    board.layer_props.push_back(layer);
    mware::TProp_Cad props;
    props.boards.push_back(board);
    return props;
}

void name_types(TForm7& form) {
    for (std::size_t i = 0; i < form.FLayerTypeNames.size(); ++i)
        form.FLayerTypeNames[i] = Usrvcl::layer_type_keys[i];
}

// While alive, the colour dialog answers with a colour.
class ScopedColour {
public:
    explicit ScopedColour(TColor answer)
        : previous_(SetColorChooser([answer](TColor& colour) {
              colour = answer;
              return true;
          })) {}
    ~ScopedColour() { SetColorChooser(previous_); }

private:
    TColorChooser previous_;
};

TEST(LayerPropertiesDialog, TheBoardKindDecidesTypesAndName) {
    struct Case {
        mware::TCadBoardType board_type;
        mware::TCadLayerType layer_type;
        int names;
        bool type_changes;
        bool name_changes;
    };
    const Case cases[] = {
        {7, 3, 6, true, true},    // a user board
        {5, 0, 6, true, false},   // the system board
        {1, 7, 14, false, false}, // a machining board
        {9, 10, 14, false, false} // the drill board
    };
    for (const Case& c : cases) {
        mware::TProp_Cad props = one_layer(c.board_type, c.layer_type, 0);
        TForm7 form(nullptr, &props, 4, 9);
        name_types(form);
        ASSERT_TRUE(form.FormShow());
        EXPECT_EQ(form.ComboBox1->count(), c.names) << c.board_type;
        EXPECT_EQ(form.ComboBox1->currentIndex(), c.layer_type) << c.board_type;
        EXPECT_EQ(form.ComboBox1->isEnabled(), c.type_changes) << c.board_type;
        EXPECT_EQ(form.Edit1->isEnabled(), c.name_changes) << c.board_type;
        EXPECT_EQ(form.Edit1->text().toStdString(), "Layer");
    }
}

TEST(LayerPropertiesDialog, DoneWritesTheLayerAndCancelLeavesIt) {
    for (const bool done : {true, false}) {
        mware::TProp_Cad props = one_layer(7, 0, 0);
        const mware::Prop_Layer before = props.boards[0].layer_props[0];
        TForm7 form(nullptr, &props, 4, 9);
        name_types(form);
        ScopedColour colour(0x123456);
        ScopedUser user(ScopedUser::For<TForm7>([&](TForm7& shown) {
            EXPECT_EQ(shown.RadioGroup1->ItemIndex(), 0); // style 0 shows "Solid"
            shown.Edit1->setText("Renamed");
            shown.CheckBox1->setChecked(false);
            shown.ComboBox1->setCurrentIndex(3);
            shown.RadioGroup1->Item(1)->click();
            ClickAt(shown.Shape1, QPoint(5, 5));
            (done ? shown.Button1 : shown.Button2)->click();
        }));
        EXPECT_EQ(form.ShowModal(), done ? 1 : 2);
        const mware::Prop_Layer& layer = props.boards[0].layer_props[0];
        if (!done) {
            EXPECT_EQ(layer.name, before.name);
            EXPECT_EQ(layer.line_color, before.line_color);
            EXPECT_EQ(layer.draw_style, before.draw_style);
            EXPECT_EQ(layer.visible, before.visible);
            continue;
        }
        EXPECT_EQ(layer.name, "Renamed");
        EXPECT_FALSE(layer.visible);
        EXPECT_EQ(layer.layer_type, 3);
        EXPECT_EQ(layer.draw_style, 7);
        EXPECT_EQ(layer.line_color, 0x123456);
        EXPECT_EQ(layer.fill_color, 0x123456);
        EXPECT_EQ(layer.clear_color, 0x00FF00);
    }
}

TEST(LayerPropertiesDialog, AnUnknownLayerShowsNothingAndWritesNothing) {
    mware::TProp_Cad props = one_layer(7, 0, 7);
    TForm7 form(nullptr, &props, 4, 99);
    name_types(form);
    EXPECT_FALSE(form.FormShow());
    form.Edit1->setText("Other");
    form.Button1Click();
    EXPECT_EQ(props.boards[0].layer_props[0].name, "Layer");
}

} // namespace
