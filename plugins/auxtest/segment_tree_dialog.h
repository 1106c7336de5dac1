#pragma once

// The segment tree of the short-segment check: sides, their paths and the paths' segments as
// a tree. Picking a path or segment node has the host highlight exactly that geometry; the
// small buttons move and zoom the host's view while the modal dialog covers it. The dialog
// reaches the host only through the two callbacks it is given.

#include <QDialog>

#include <vector>

#include "plugins/auxtest/segment_results.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TForm45 : public QDialog {
public:
    // The data of every node: all zero for a side node, segment 0 for a path node.
    struct TNodeToIndex {
        int path = 0; // 1-based place of the path within its side
        int board = 0;
        int layer = 0;
        int pattern = 0;
        int segment = 0; // 1-based
    };
    // (board, layer, pattern handle, element index): -1 for the whole pattern.
    using TSelectionCallback = void (*)(int* board, int* layer, int* pattern, int element);
    using TViewCallback = void (*)(unsigned command);

    TForm45(QWidget* owner, TSelectionCallback select, TViewCallback view);
    ~TForm45() override;

    QPushButton* Button1; // "保存": OK
    QPushButton* Button2; // "閉じる": Cancel
    QTreeWidget* TreeView1;
    QPushButton *Button3, *Button4, *Button5, *Button6, *Button7, *Button8, *Button9;

    // The two sides' nodes, front first. The records made stay in the node record list until
    // FreeNodeRecords.
    void FillTree(const auxtest::SideResult& front, const auxtest::SideResult& back);
    void FreeNodeRecords();
    const std::vector<TNodeToIndex*>& NodeRecords() const { return records_; }

    // Highlights the geometry of the selected node (nothing for a side node or no node).
    void TreeView1MouseUp();
    // The view command of the clicked view button.
    void Button1Click(QObject* sender);

protected:
    void keyPressEvent(class QKeyEvent* event) override;
    void showEvent(class QShowEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;

private:
    QPushButton* AddButton(const char* name, const char* caption, int left, int top, int width,
                           int height);
    TNodeToIndex* NewRecord(int path, const auxtest::PathEntry* entry, int segment);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& caption,
                             TNodeToIndex* record);
    void FillSide(QTreeWidgetItem* side, const auxtest::SideResult& result);

    std::vector<TNodeToIndex*> records_;
    TSelectionCallback select_;
    TViewCallback view_;
};

extern "C" __attribute__((visibility("default"))) TForm45* Form45;
