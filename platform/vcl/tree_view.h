#pragma once

// A tree view over a QTreeWidget: nodes with a text, pictures of an image list and a pointer
// of the program's own, one or several selected nodes, and the events of the class library's
// tree view (mouse, double click, keys, the pointer leaving it, and the advanced custom
// drawing that lets the program draw over each node after the widget painted it).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/canvas.h"
#include "platform/vcl/control.h"
#include "platform/vcl/keys.h"

class QTreeWidgetItem;
class TImageList;
class TTreeView;
class TreeWidget;

class TTreeNode {
public:
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;
    ~TTreeNode();

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    // The program's record behind the node; the tree never frees it.
    void* Data() const { return data_; }
    void SetData(void* data) { data_ = data; }
    // Pictures of the tree's image list: -1 draws none (the place stays free when the tree
    // has an image list, so the texts line up).
    int ImageIndex() const { return image_index_; }
    void SetImageIndex(int index);
    int SelectedIndex() const { return selected_index_; }
    void SetSelectedIndex(int index);

    TTreeNode* Parent() const { return parent_; }
    int Count() const { return static_cast<int>(children_.size()); }
    TTreeNode* Item(int index) const;
    // The position among every node of the tree, counted down each branch in display order.
    int AbsoluteIndex() const;
    // 0 for a top node.
    int Level() const;

    bool Selected() const;
    void SetSelected(bool selected);
    bool Expanded() const;
    void Expand(bool recurse);
    void Collapse(bool recurse);
    // The node's rectangle in the tree's client coordinates: the text alone, or the whole row;
    // empty while the node is not shown (a collapsed branch).
    TRect DisplayRect(bool text_only) const;
    TTreeView* TreeView() const { return &tree_; }

private:
    friend class TTreeNodes;
    friend class TTreeView;
    TTreeNode(TTreeView& tree, TTreeNode* parent, const std::string& text);
    void UpdateIcon();

    TTreeView& tree_;
    TTreeNode* parent_;
    std::vector<std::unique_ptr<TTreeNode>> children_;
    QTreeWidgetItem* item_;
    std::string text_;
    void* data_ = nullptr;
    int image_index_ = -1;
    int selected_index_ = -1;
};

class TTreeNodes {
public:
    explicit TTreeNodes(TTreeView& tree) : tree_(tree) {}

    // Every node, in display order (a node, then its branch).
    int Count() const;
    TTreeNode* Item(int absolute_index) const;
    TTreeNode* GetFirstNode() const { return top_.empty() ? nullptr : top_.front().get(); }
    // A new top node after the others.
    TTreeNode* Add(const std::string& text);
    // A new last child of parent (a top node when parent is null), with its record.
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
    TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, void* data);
    // Removes every node.
    void Clear();
    // Visits every node in display order.
    void ForEach(const std::function<void(TTreeNode*)>& visit) const;

private:
    friend class TTreeNode;
    TTreeView& tree_;
    std::vector<std::unique_ptr<TTreeNode>> top_;
};

// Stages and states of the advanced custom drawing: before the widget paints the node (the
// text may still change then) and after it (drawing over it).
enum TCustomDrawStage { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };
enum TCustomDrawStateFlag : unsigned { cdsSelected = 1u << 0, cdsFocused = 1u << 1 };
using TCustomDrawState = unsigned;
using TTVAdvancedCustomDrawItemEvent =
    std::function<void(TTreeView* sender, TTreeNode* node, TCustomDrawState state,
                       TCustomDrawStage stage, bool& paint_images, bool& default_draw)>;

// Which modifier keys extend the selection of a multi-select tree.
enum TMultiSelectStyleFlag : unsigned { msControlSelect = 1u << 0, msShiftSelect = 1u << 1 };

class TTreeView : public TWinControl {
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;

    TTreeNodes& Items() { return items_; }
    // The focused node when it is selected, else the first selected one; none when nothing is.
    TTreeNode* Selected() const;
    // Selects the node alone and makes it the focused one; null clears the selection.
    void SetSelected(TTreeNode* node);
    // The selection as a click with these keys held makes it (Ctrl adds or removes the node,
    // Shift takes the range from the focused node, when MultiSelect allows them).
    void Select(TTreeNode* node, TShiftState shift = {});
    int SelectionCount() const;
    TTreeNode* Selections(int index) const;
    // The node at a client point, or none.
    TTreeNode* GetNodeAt(int x, int y) const;

    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    bool MultiSelect() const { return multi_select_; }
    void SetMultiSelect(bool on);
    unsigned MultiSelectStyle() const { return multi_select_style_; }
    void SetMultiSelectStyle(unsigned style) { multi_select_style_ = style; }
    // A right press selects the node under the pointer.
    bool RightClickSelect = false;
    // The user cannot edit the labels.
    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool on);
    // The selection stays marked while another control has the focus.
    bool HideSelection = true;
    bool ToolTips() const { return tool_tips_; }
    void SetToolTips(bool on);
    int Indent() const;
    void SetIndent(int pixels);

    // Repaints the nodes (and with them the custom drawing).
    void Invalidate() override;

    // The canvas of the custom drawing: it draws over the nodes the widget painted.
    TCanvas* Canvas() { return &canvas_; }

    TTVAdvancedCustomDrawItemEvent OnAdvancedCustomDrawItem;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnMouseLeave;

    // The native widget.
    class QTreeWidget* Widget() const;

protected:
    std::unique_ptr<QWidget> CreateWidget() override;

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    friend class TreeWidget;
    TTreeNode* NodeOf(QTreeWidgetItem* item) const;
    // The custom drawing of every shown node at a stage; the post-paint stage draws into the
    // overlay that the widget lays over its painting.
    void CustomDrawNodes(TCustomDrawStage stage);
    QImage& Overlay() { return overlay_; }

    TTreeNodes items_;
    TreeWidget* widget_ = nullptr;
    TImageList* images_ = nullptr;
    bool multi_select_ = false;
    unsigned multi_select_style_ = msControlSelect;
    bool read_only_ = false;
    bool tool_tips_ = true;
    QImage overlay_;
    TCanvas canvas_;
};
