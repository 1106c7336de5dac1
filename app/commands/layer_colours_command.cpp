// The layer colours command: the view's five system colours, the default colours of the layer
// templates and the background picture with its scale, in the system colours form. Colours are
// positions in the database's 16-colour palette.

#include "app/commands/settings_commands.h"

#include "app/background_picture_image.h"
#include "app/system_colours_dialog.h"
#include "platform/sysutils.h"
#include "platform/vcl/control.h"
#include "platform/vcl/file_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The first eight layer template names fill the form's eight layer rows; each row's colour is
// one position of the default layer colours.
struct LayerSlot {
    QLabel* TForm17::*label;
    QComboBox* TForm17::*box;
    std::size_t default_position;
};
const std::array<LayerSlot, 8> kLayerSlots{{
    {&TForm17::Label6, &TForm17::ComboBox6, 0},
    {&TForm17::Label7, &TForm17::ComboBox7, 1},
    {&TForm17::Label8, &TForm17::ComboBox9, 2},
    {&TForm17::Label9, &TForm17::ComboBox10, 3},
    {&TForm17::Label13, &TForm17::ComboBox8, 6},
    {&TForm17::Label12, &TForm17::ComboBox13, 7},
    {&TForm17::Label14, &TForm17::ComboBox14, 8},
    {&TForm17::Label15, &TForm17::ComboBox15, 9},
}};

// The system colour indexes in the form's order: grid, grouping, rubber band, background,
// drawing frame.
std::array<int*, 5> colour_indexes(mware::TSystemColorIndex& index) {
    return {&index.grid, &index.selection, &index.rubber_band, &index.background, &index.marks};
}

std::array<QComboBox*, 5> colour_boxes(TForm17& form) {
    return {form.ComboBox1, form.ComboBox2, form.ComboBox3, form.ComboBox4, form.ComboBox5};
}

// Names of the layer templates, board template by board template.
std::vector<std::string> template_layer_names(const std::vector<mware::TCadFolder>& folders) {
    std::vector<std::string> names;
    for (const mware::TCadFolder& folder : folders)
        for (const mware::TCadLayer& layer : folder.layers)
            names.push_back(layer.name);
    return names;
}

// Every layer template named like one of the form's rows takes that row's colour; the first
// equal row counts.
void recolour_layer_templates(std::vector<mware::TCadFolder>& folders,
                              const ProgramSettings& settings,
                              const std::vector<std::string>& slot_names,
                              const std::vector<TColor>& palette) {
    const std::size_t rows = std::min(slot_names.size(), kLayerSlots.size());
    for (mware::TCadFolder& folder : folders)
        for (mware::TCadLayer& layer : folder.layers)
            for (std::size_t slot = 0; slot < rows; ++slot) {
                if (layer.name != slot_names[slot])
                    continue;
                const int position =
                    settings.DefaultLayerColors[kLayerSlots[slot].default_position];
                if (position >= 0 && static_cast<std::size_t>(position) < palette.size())
                    layer.color1 = layer.color2 = layer.color3 =
                        palette[static_cast<std::size_t>(position)];
                break;
            }
}

constexpr const char* kPictureFilter = "JPEG *.jpg|*.jpg|Bitmap *.bmp|*.bmp|All Files *.*|*.*";
constexpr int kPictureNotRead = 1010;

// A picture file as 32-bit pixels; false when it cannot be read as a picture.
bool read_picture(const std::string& path, mware::TBackgroundPicture& picture) {
    QImageReader reader(QString::fromStdString(path));
    return TakeBackgroundPixels(reader.read(), picture);
}

} // namespace

// The form closes only on an integer and a number, so the scale texts read as numbers.
void SettingsCommands::TakeBackgroundPicture(bool shown, const std::string& pixels,
                                             const std::string& length) {
    mware::TBackgroundPicture& picture = context_.database.background_picture;
    if (!shown) {
        picture.mode = 0;
        return;
    }
    TOpenDialog dialog(nullptr);
    dialog.Filter = kPictureFilter;
    if (dialog.Execute()) {
        mware::TBackgroundPicture read = picture;
        if (read_picture(dialog.FileName, read)) {
            read.mode = 1;
            picture = std::move(read);
        } else {
            context_.user.ShowTableMessage(kPictureNotRead);
        }
    }
    picture.reference_pixels = StrToInt(pixels);
    picture.reference_length = StrToFloat(length);
    picture.ApplyScale();
}

void SettingsCommands::SystemColours() {
    mware::mware_basis& database = context_.database;
    ProgramSettings& settings = context_.settings;
    std::vector<mware::TCadFolder>& templates = context_.files.BoardTemplates();
    std::vector<TColor> palette;
    mware::TSystemColorIndex indexes;
    database.GetSystemColors(palette, indexes);
    const std::vector<std::string> names = template_layer_names(templates);

    TForm17 dialog(context_.user.Window().Handle(), palette);
    dialog.LoadCaptions(context_.user.CaptionFile());
    const auto indexes_in = colour_indexes(indexes);
    const auto boxes = colour_boxes(dialog);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setCurrentIndex(*indexes_in[i]);
    for (std::size_t slot = 0; slot < kLayerSlots.size(); ++slot) {
        const LayerSlot& s = kLayerSlots[slot];
        (dialog.*s.label)->setText(slot < names.size() ? QString::fromStdString(names[slot]) : "");
        (dialog.*s.box)->setCurrentIndex(settings.DefaultLayerColors[s.default_position]);
    }
    const mware::TBackgroundPicture& picture = database.background_picture;
    dialog.CheckBox1->setChecked(picture.shown());
    dialog.Edit2->setText(QString::fromStdString(FloatToStr(picture.reference_length)));
    dialog.Edit1->setText(QString::number(picture.reference_pixels));
    if (dialog.ShowModal() != 1)
        return;

    for (std::size_t i = 0; i < boxes.size(); ++i)
        *indexes_in[i] = boxes[i]->currentIndex();
    database.SetSystemColors(palette, indexes);
    for (const LayerSlot& s : kLayerSlots)
        settings.DefaultLayerColors[s.default_position] = (dialog.*s.box)->currentIndex();
    recolour_layer_templates(templates, settings, names, palette);
    database.SetTemplates(templates);
    TakeBackgroundPicture(dialog.CheckBox1->isChecked(), dialog.Edit1->text().toStdString(),
                          dialog.Edit2->text().toStdString());
    context_.view.RedrawView();
    context_.files.RebuildLayerTree();
}
