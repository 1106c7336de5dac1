#pragma once

// The started main window for the narrow-path commands: copper boards read from small Gerber
// texts (tracks of a chosen width at chosen heights, so that the gaps between them are known)
// or from corpus files, and a user who plays the result list when it opens, modal or beside
// the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/narrow_result_dialog.h"
#include "dialog_test_support.h"
#include "mware/snapshot_refill.h"
#include "shell_fixture.h"
#include "support/gerber_document.h"
#include "support/temp_dir.h"

class NarrowCommandTest : public StartedWindowTest {
protected:
    // A board of horizontal tracks 10 mm long and 0.2 mm wide at the heights given (mm); its
    // handle, its layer's handle in layer.
    int AddTrackBoard(const std::string& name, const std::vector<double>& heights, int& layer) {
        std::string text = "%FSLAX33Y33*%\n%MOMM*%\n%ADD10C,0.200*%\nD10*\n";
        for (const double y : heights) {
            char line[96];
            std::snprintf(line, sizeof line, "X0Y%dD02*\nX10000Y%dD01*\n",
                          static_cast<int>(y * 1000 + 0.5), static_cast<int>(y * 1000 + 0.5));
            text += line;
        }
        text += "M02*\n";
        const std::string path = folder_.file(name + ".gbr");
        std::ofstream(path) << text;
        return AddGerberBoard(path, layer);
    }

    int AddGerberBoard(const std::string& path, int& layer) {
        const int board = testing_support::add_gerber_board(form_->CadBasis, path);
        EXPECT_NE(board, 0) << path;
        mware::RefillSnapshot(form_->CadBasis);
        layer = 0;
        for (const mware::Prop_Board& b : form_->CadBasis.Props().boards)
            if (b.handle == board && !b.layer_props.empty())
                layer = b.layer_props.front().handle;
        return board;
    }

    // The row of a layer in a dialog that lists every board followed by its layers.
    int LayerRow(int board, int layer) const {
        int row = 0;
        for (const mware::Prop_Board& b : form_->CadBasis.Props().boards) {
            ++row;
            for (const mware::Prop_Layer& l : b.layer_props) {
                if (b.handle == board && l.handle == layer)
                    return row;
                ++row;
            }
        }
        return -1;
    }

    std::vector<bool> Visibility() const {
        std::vector<bool> out;
        for (const mware::Prop_Board& b : form_->CadBasis.Props().boards)
            for (const mware::Prop_Layer& l : b.layer_props)
                out.push_back(l.visible);
        return out;
    }

    static std::vector<std::string> Rows(const TForm42& dialog) {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog.ListBox1->count(); ++i)
            rows.push_back(dialog.ListBox1->item(i)->text().toStdString());
        return rows;
    }

    // Plays the modal result list: `act` sees it open, then Close is pressed.
    ScopedUser ResultUser(std::function<void(TForm42&)> act) {
        return ScopedUser(ScopedUser::For<TForm42>([act](TForm42& dialog) {
            act(dialog);
            dialog.Button2->click();
        }));
    }

    testing_support::TempDir folder_;
};

// Plays the result list shown beside the window (debug tool-bar mode): once it is visible,
// `act` runs and the list is closed. Of several live users only the newest acts: their timers
// would otherwise race for each new list (and a list freed and made again at the same address
// would look already handled to the older one).
class ModelessResultUser {
public:
    explicit ModelessResultUser(std::function<void(TForm42&)> act) : act_(std::move(act)) {
        Live().push_back(this);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    ~ModelessResultUser() {
        auto& live = Live();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }
    ModelessResultUser(const ModelessResultUser&) = delete;
    ModelessResultUser& operator=(const ModelessResultUser&) = delete;

    int handled() const { return handled_; }

private:
    static std::vector<ModelessResultUser*>& Live() {
        static std::vector<ModelessResultUser*> live;
        return live;
    }

    void Poll() {
        if (Live().back() != this)
            return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<TForm42*>(widget);
            if (!dialog || !dialog->isVisible() || dialog->Closed || dialog == last_)
                continue;
            last_ = dialog;
            ++handled_;
            act_(*dialog);
            dialog->Button2->click();
        }
    }

    std::function<void(TForm42&)> act_;
    QTimer timer_;
    QPointer<TForm42> last_;
    int handled_ = 0;
};
