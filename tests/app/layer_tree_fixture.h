#pragma once

// A started and shown main window with two boards of one layer each (three drill flashes, five
// copper flashes) in its layer tree, and mouse events on the tree's nodes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>
#include <stdexcept>

#include "shell_fixture.h"

using Prim = cutils::TComposite2Prim;

inline cutils::TComposite2Triple flash_at(double x, double y) {
    return cutils::TComposite2Triple(
        0, false, Prim(Prim::flash_type(usrcl::geometric::point2<double>(x, y), 0.0, false)));
}

class LayerTree : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        form_->Show();
        drill_board = AddBoard("holes", mware::tbDrillArtwork, 3);
        copper_board = AddBoard("copper", mware::tbGerberArtwork, 5);
        form_->RebuildLayerTree();
        QApplication::processEvents();
    }

    // A board of one layer with `flashes` flashes; its handle.
    int AddBoard(const std::string& name, int type, int flashes) {
        std::vector<cutils::TAperture> apertures(1);
        apertures[0].kind = cutils::apCircle;
        apertures[0].size1 = 0.5;
        int board = 0;
        EXPECT_TRUE(form_->CadBasis.AddArtworkBoard(apertures, cutils::TGerber274Param(), {}, name,
                                                    type, board));
        cutils::TGeometricDatasComposite layer(name + " layer");
        for (int i = 0; i < flashes; ++i)
            layer.figures.push_back(flash_at(i, 0));
        EXPECT_TRUE(form_->CadBasis.LoadArtworkLayers({layer}, {}, board, nullptr));
        return board;
    }
    int FirstLayer(int board) {
        for (const auto& b : form_->CadBasis.Props().boards)
            if (b.handle == board)
                return b.layer_props.front().handle;
        return 0;
    }
    const mware::Prop_Layer& LayerProps(int board, int layer) {
        for (const auto& b : form_->CadBasis.Props().boards)
            for (const auto& l : b.layer_props)
                if (b.handle == board && l.handle == layer)
                    return l;
        throw std::runtime_error("no such layer");
    }

    TTreeView& tree() { return *form_->TreeView1; }
    TTreeNode* NodeOf(int board, int layer) {
        for (int i = 0; i < tree().Items().Count(); ++i) {
            TTreeNode* node = tree().Items().Item(i);
            const auto* record = static_cast<const TNodeToIndex*>(node->Data());
            if (record->boardHandle == board && record->layerHandle == layer)
                return node;
        }
        return nullptr;
    }

    void Send(QEvent::Type type, TTreeNode* node, Qt::MouseButton button,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ASSERT_NE(node, nullptr);
        const TRect r = node->DisplayRect(true);
        const QPoint p((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        QWidget* viewport = tree().Widget()->viewport();
        QMouseEvent event(type, p, viewport->mapToGlobal(p), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, mods);
        QApplication::sendEvent(viewport, &event);
    }
    void Click(TTreeNode* node, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, node, button, mods);
        Send(QEvent::MouseButtonRelease, node, button, mods);
    }
    void DoubleClick(TTreeNode* node) {
        Click(node);
        Send(QEvent::MouseButtonDblClick, node, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, node, Qt::LeftButton);
    }
    std::pair<int, int> Current() const {
        return {form_->TreePanel->currentBoardHandle, form_->TreePanel->currentLayerHandle};
    }
    QImage Shot() { return tree().Widget()->viewport()->grab().toImage(); }

    int drill_board = 0;
    int copper_board = 0;
};
