#pragma once

// The system colours form of the layer colours command: the colours of the view (grid,
// grouping, rubber band, background, drawing frame), of the system layers, and the scale of the
// background picture. Every colour is a position in the database's 16-colour system palette:
// each colour box lists the palette as 16 swatches and its item index is the position. The
// command fills the form and reads it back; the form draws the swatches and checks the two
// numbers of the picture's scale.

#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "platform/vcl/types.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRect;

class TForm17 : public QDialog {
public:
    // The palette is copied: the form keeps no link to the database.
    TForm17(QWidget* owner, const std::vector<TColor>& palette);

    QGroupBox* GroupBox1; // system colours
    QComboBox* ComboBox1; // grid
    QComboBox* ComboBox2; // grouping
    QComboBox* ComboBox3; // rubber band
    QComboBox* ComboBox4; // background
    QComboBox* ComboBox5; // drawing frame
    QGroupBox* GroupBox2; // system layer colours; the command names the labels after templates
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label13;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label12;
    QLabel* Label14;
    QLabel* Label15;
    QComboBox* ComboBox6;  // component side
    QComboBox* ComboBox7;  // solder side
    QComboBox* ComboBox8;  // drill
    QComboBox* ComboBox9;  // contour, top
    QComboBox* ComboBox10; // contour, bottom
    QComboBox* ComboBox13; // outline machining
    QComboBox* ComboBox14; // auxiliary, top
    QComboBox* ComboBox15; // auxiliary, bottom
    QGroupBox* GroupBox3;  // background settings
    QCheckBox* CheckBox1;  // show a picture in the background
    QLineEdit* Edit1;      // pixel count (integer)
    QLineEdit* Edit2;      // real length (number)
    QPushButton* Button1;  // Ok
    QPushButton* Button2;  // Cancel
    QPushButton* Button3;  // palette, never enabled

    // Item `index` of a colour box: a rectangle of palette colour `index` over the item's
    // whole rectangle, bordered by the pen.
    void DrawItem(QPainter& painter, const QRect& rect, int index) const;
    // Closes with Ok when Edit1 holds an integer and Edit2 a number; otherwise stays open
    // without a message.
    void Button1Click();
    bool LoadCaptions(const std::string& caption_file);
    int ShowModal();

    // Every colour box, in the order of the table above.
    const std::vector<QComboBox*>& ColourBoxes() const { return boxes_; }

private:
    QComboBox* ColourBox(const char* name);

    std::array<TColor, 16> palette_{};
    std::vector<QComboBox*> boxes_;
};
