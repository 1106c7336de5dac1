// The string grid over its Qt table: cells and fixed rows shown in the widget, the current
// cell picked by mouse and keys as OnSelectCell allows, typing into cells with goEditing,
// mouse positions and cell rectangles in the same coordinates, and drawing over the cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/vcl/string_grid.h"

namespace {

// A grid of 4 columns and 6 rows with one fixed row and no fixed column, in a shown window.
class StringGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.SetBounds(0, 0, 400, 300);
        grid.ColCount = 4;
        grid.RowCount = 6;
        grid.FixedCols = 0;
        grid.DefaultRowHeight = 20;
        for (int col = 0; col < 4; ++col) {
            grid.SetColWidths(col, 60 + 10 * col);
            grid.SetCells(col, 0, "title" + std::to_string(col));
            for (int row = 1; row < 6; ++row)
                grid.SetCells(col, row, std::to_string(col) + ":" + std::to_string(row));
        }
        grid.Widget()->show();
        QApplication::processEvents();
    }

    QWidget* viewport() { return grid.Widget()->viewport(); }
    // The centre of a cell in the grid's client coordinates.
    QPoint centre(int col, int row) {
        const TRect r = grid.CellRect(col, row);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void send_mouse(QEvent::Type type, int col, int row, Qt::MouseButton button) {
        const QPoint p = centre(col, row) - viewport()->pos();
        QMouseEvent event(type, p, viewport()->mapToGlobal(p), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
    void click(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        send_mouse(QEvent::MouseButtonPress, col, row, button);
        send_mouse(QEvent::MouseButtonRelease, col, row, button);
    }
    void key(Qt::Key k, const QString& text = QString()) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid.Widget();
        if (QLineEdit* editor = grid.Widget()->findChild<QLineEdit*>("InplaceEdit"))
            target = editor;
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
    }
    std::string shown(int col, int row) {
        QTableWidget* table = grid.Widget();
        const QTableWidgetItem* item =
            row == 0 ? table->horizontalHeaderItem(col) : table->item(row - 1, col);
        return item ? item->text().toStdString() : std::string();
    }

    TStringGrid grid{nullptr};
};

TEST_F(StringGridTest, FixedRowIsTheHeaderAndCellsFollowTheGrid) {
    QTableWidget* table = grid.Widget();
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->columnCount(), 4);
    EXPECT_TRUE(table->horizontalHeader()->isVisible());
    EXPECT_FALSE(table->verticalHeader()->isVisible());
    EXPECT_EQ(shown(2, 0), "title2");
    EXPECT_EQ(shown(3, 5), "3:5");
    EXPECT_EQ(table->columnWidth(1), 70 + 1) << "the grid line lies inside Qt's section";
    // Changes after the window exists, growing and shrinking, as a table of steps.
    grid.SetCells(1, 2, "changed");
    grid.SetCells(0, 3, "");
    EXPECT_EQ(shown(1, 2), "changed");
    EXPECT_EQ(shown(0, 3), "");
    grid.SetCells(2, 7, "kept beyond the last row");
    ++grid.RowCount;
    ++grid.RowCount;
    EXPECT_EQ(table->rowCount(), 7);
    EXPECT_EQ(shown(2, 7), "kept beyond the last row");
    grid.ColCount = 2;
    EXPECT_EQ(table->columnCount(), 2);
    grid.ColCount = 4;
    EXPECT_EQ(shown(3, 5), "3:5") << "texts of columns shown again come back";
    EXPECT_EQ(grid.ColWidths(3), grid.DefaultColWidth)
        << "columns added again are of the default width";
}

TEST_F(StringGridTest, MouseAndCellRectangleAgree) {
    struct Case {
        int col, row;
    } cases[] = {{0, 0}, {3, 0}, {0, 1}, {2, 3}, {3, 5}};
    for (const auto& c : cases) {
        const QPoint p = centre(c.col, c.row);
        int col = -1, row = -1;
        ASSERT_TRUE(grid.MouseToCell(p.x(), p.y(), col, row)) << c.col << "," << c.row;
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(grid.CellRect(c.col, c.row).Width(), grid.ColWidths(c.col));
    }
    std::vector<std::pair<int, int>> released;
    grid.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        int col = -1, row = -1;
        if (grid.MouseToCell(x, y, col, row))
            released.emplace_back(col, row);
    };
    click(2, 4);
    click(1, 1, Qt::RightButton);
    EXPECT_EQ(released, (std::vector<std::pair<int, int>>{{2, 4}, {1, 1}}));
}

TEST_F(StringGridTest, CurrentCellMovesOnlyWhereOnSelectCellAllows) {
    grid.OnSelectCell = [](TObject*, int col, int, bool& can_select) { can_select = col != 1; };
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 0);
    click(2, 3);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 3);
    click(1, 4);
    EXPECT_EQ(grid.Col(), 2) << "a refused cell is not picked";
    EXPECT_EQ(grid.Row(), 3);
    grid.Widget()->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 4);
    key(Qt::Key_Left);
    EXPECT_EQ(grid.Col(), 2) << "keys do not enter a refused column either";
    EXPECT_FALSE(grid.FocusCell(1, 2));
    EXPECT_FALSE(grid.FocusCell(0, 0)) << "fixed cells never become current";
    EXPECT_TRUE(grid.FocusCell(3, 5));
    EXPECT_EQ(grid.Widget()->currentRow(), 4);
    EXPECT_EQ(grid.Widget()->currentColumn(), 3);
}

TEST_F(StringGridTest, TypingIntoACellNeedsEditingAndReportsEveryChange) {
    std::vector<std::string> edits;
    grid.OnSetEditText = [&](TObject*, int col, int row, const std::string& value) {
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 2);
        edits.push_back(value);
    };
    grid.FocusCell(1, 2);
    grid.Widget()->setFocus();
    key(Qt::Key_7, "7");
    EXPECT_EQ(grid.Cells(1, 2), "1:2") << "without goEditing nothing is typed";
    EXPECT_TRUE(edits.empty());

    grid.Options |= goEditing;
    grid.OnGetEditText = [](TObject*, int, int, std::string& value) { value = "start"; };
    key(Qt::Key_F2);
    QLineEdit* editor = grid.Widget()->findChild<QLineEdit*>("InplaceEdit");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), "start");
    editor->selectAll();
    key(Qt::Key_4, "4");
    key(Qt::Key_2, "2");
    key(Qt::Key_Return);
    EXPECT_EQ(grid.Cells(1, 2), "42");
    EXPECT_EQ(shown(1, 2), "42");
    ASSERT_GE(edits.size(), 2u);
    EXPECT_EQ(edits[0], "4");
    EXPECT_EQ(edits[1], "42");
    EXPECT_EQ(edits.back(), "42");
    EXPECT_FALSE(grid.CellEditable(1, 0)) << "the fixed row takes no typing";
}

TEST_F(StringGridTest, DrawCellRunsOverTheCellsInViewAtTheirRectangles) {
    std::vector<std::pair<int, int>> drawn;
    grid.OnDrawCell = [&](TObject*, int col, int row, const TRect& rect, unsigned state) {
        EXPECT_EQ(rect, grid.CellRect(col, row));
        EXPECT_EQ(state & gdFixed, 0u);
        drawn.emplace_back(col, row);
        if (col == 3 && row == 2) {
            grid.Canvas()->Brush().SetColor(clRed);
            grid.Canvas()->FillRect(rect);
        }
    };
    const QImage image = grid.Widget()->grab().toImage();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(0, 1)), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(3, 5)), drawn.end());
    const QPoint p = centre(3, 2);
    EXPECT_EQ(image.pixelColor(p).rgb(), QColor(Qt::red).rgb()) << "drawn over Qt's painting";
}

} // namespace
