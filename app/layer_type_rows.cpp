/*
 * Turns the boards and layers of a property snapshot into rows of widgets and later writes the
 * user's choices back into a snapshot. BuildLayerRows returns one entry per board and
 * StoreLayerTypes walks the same order, so the two are matched by index alone: boards and layers
 * must not be reordered in between. The widgets belong to the parent given and the returned rows
 * only point at them, so the rows are of use no longer than that parent lives. A swatch keeps its
 * colour in its own palette, where StoreLayerTypes reads it.
 */
#include "app/layer_type_rows.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>

#include <algorithm>

namespace Usrvcl {

// The index is the layer type that gets stored, so the order is fixed. Document boards are offered
// just the first common_layer_types entries, which must therefore stay in front.
const std::array<const char*, 14> layer_type_keys = {
    "nothing",       "etch_top", "etch_bottom", "user_defined", "outline_offset",
    "hatch_outline", "cont_top", "cont_bottom", "hatt_top",     "hatt_bottom",
    "drill",         "outline",  "subs_top",    "subs_bottom",
};

namespace {

constexpr int kRowHeight = 20;
constexpr int kFirstRow = 25;

// The colour of a layer, clicked to change it.
class ColourSwatch : public QFrame {
public:
    ColourSwatch(QWidget* parent, std::function<void(QFrame*)> clicked)
        : QFrame(parent), clicked_(std::move(clicked)) {
        setFrameShape(QFrame::Box);
        // Without the fill the palette's Window colour, which is where a swatch keeps its colour,
        // would not be painted.
        setAutoFillBackground(true);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press dragged off the swatch before the release calls nothing.
        if (clicked_ && rect().contains(event->position().toPoint()))
            clicked_(this);
    }

private:
    std::function<void(QFrame*)> clicked_;
};

// Rows as high as the style draws a drop-down list, never lower than the design's rows.
int row_height(QWidget* parent) {
    const QComboBox probe(parent);
    // A size hint of 24 gives rows of 26; one of 15 would give 17 and is raised to 20.
    return std::max(kRowHeight, probe.sizeHint().height() + 2);
}

QLabel* place_label(QWidget* parent, const std::string& text, int y) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->move(4, y);
    label->show();
    return label;
}

TLayerProps layer_row(QWidget* parent, const mware::Prop_Layer& layer, bool machining, int y,
                      int height,
                      const std::array<std::string, 14>& type_names, const LayerRowOptions& options,
                      const std::function<void(QFrame*)>& swatch_clicked) {
    TLayerProps row;
    row.name = place_label(parent, layer.name, y);
    row.swatch = new ColourSwatch(parent, swatch_clicked);
    row.swatch->setGeometry(320, y, 40, height - 2);
    SetSwatchColor(row.swatch, layer.line_color);
    row.swatch->setEnabled(options.swatches_enabled);
    row.type = new QComboBox(parent);
    row.type->setGeometry(180, y, 140, height - 2);
    const int offered = machining ? static_cast<int>(type_names.size()) : common_layer_types;
    for (int type = 0; type < offered; ++type)
        row.type->addItem(QString::fromStdString(type_names[static_cast<std::size_t>(type)]));
    // A type beyond the offered ones, such as 8 on a document board, leaves the list without a
    // choice (index -1), a case StoreLayerTypes expects.
    row.type->setCurrentIndex(layer.layer_type);
    row.type->setEnabled(!machining);
    const bool shown = !(machining && options.hide_machining_layers);
    for (QWidget* control : {static_cast<QWidget*>(row.name), static_cast<QWidget*>(row.swatch),
                             static_cast<QWidget*>(row.type)})
        control->setVisible(shown);
    return row;
}

} // namespace

bool IsMachiningBoard(mware::TCadBoardType type) {
    return (type >= 1 && type <= 4) || type == 9;
}

std::vector<TBoardProps> BuildLayerRows(QWidget* parent, const mware::TProp_Cad& props,
                                        const std::array<std::string, 14>& type_names,
                                        const LayerRowOptions& options,
                                        const std::function<void(QFrame*)>& swatch_clicked) {
    std::vector<TBoardProps> rows;
    rows.reserve(props.boards.size());
    int y = kFirstRow;
    const int height = row_height(parent);
    for (const mware::Prop_Board& board : props.boards) {
        TBoardProps row;
        if (board.board_type == 0) {
            // The empty entry keeps rows and boards in step, so that an index means the same board
            // in StoreLayerTypes; y does not move.
            row.skipped = true;
            rows.push_back(std::move(row));
            continue;
        }
        const bool machining = IsMachiningBoard(board.board_type);
        // With rows of 20, a first document board with two layers has its heading at 27 and its
        // layers at 45 and 65, and the next board starts at 85. A machining board spends no row on
        // a heading.
        if (!machining) {
            row.heading = place_label(parent, board.name, y + 2);
            row.has_heading = true;
            y += height;
        }
        for (const mware::Prop_Layer& layer : board.layer_props) {
            row.layers.push_back(
                layer_row(parent, layer, machining, y, height, type_names, options, swatch_clicked));
            y += height;
        }
        rows.push_back(std::move(row));
    }
    parent->setMinimumHeight(y);
    return rows;
}

void FitLayerRowsArea(QScrollArea& area, const QWidget& rows, int max_height) {
    const int frame = 2 * area.frameWidth();
    // Reads the minimum height BuildLayerRows set, so it has to run after it. With a frame of 1
    // and a limit of 240, rows of 125 give 127 and rows of 400 give 242.
    area.setMinimumHeight(std::min(rows.minimumHeight(), max_height) + frame);
}

ChosenLayerTypes StoreLayerTypes(const std::vector<TBoardProps>& rows, mware::TProp_Cad& props,
                                 bool colours) {
    ChosenLayerTypes chosen;
    for (std::size_t b = 0; b < rows.size() && b < props.boards.size(); ++b) {
        auto& layers = props.boards[b].layer_props;
        for (std::size_t l = 0; l < rows[b].layers.size() && l < layers.size(); ++l) {
            const TLayerProps& row = rows[b].layers[l];
            // A type the row's list does not offer shows no entry; the layer keeps it then.
            const int type =
                row.type->currentIndex() < 0 ? layers[l].layer_type : row.type->currentIndex();
            layers[l].layer_type = type;
            // The marks add up over the layers of all boards, rows that are hidden included.
            chosen.etch |= type == 1 || type == 2;
            chosen.outline |= type == 4;
            chosen.hatch_outline |= type == 5;
            if (colours)
                layers[l].line_color = layers[l].fill_color = SwatchColor(row.swatch);
        }
    }
    return chosen;
}

int SwatchColor(const QFrame* swatch) {
    const QColor c = swatch->palette().color(QPalette::Window);
    // Red is the lowest byte: red 255, green 128 and blue 0 give 255 + 32768 = 33023.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void SetSwatchColor(QFrame* swatch, int color) {
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window,
                     QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    swatch->setPalette(palette);
}

} // namespace Usrvcl
