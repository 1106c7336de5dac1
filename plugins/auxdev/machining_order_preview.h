#pragma once

// The machining-order preview: the machining paths of one side of the board, stepped through
// tool by tool, element by element and segment by segment in the order in which the machine
// cuts them. The host computes the order (its process model) and marks every reached segment
// in the CAD view; the dialog shows the current tool and segment. It changes no document data.
//
// Position: tool t, element e, segment s, where segments 0 .. s - 1 of element e of tool t and
// everything before element e are marked; the end position is t = number of tools, e = s = 0.

#include <QDialog>

#include <string>
#include <vector>

#include "app/host_api/host_api.h"
#include "platform/interface_language.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

class TForm10 : public QDialog {
public:
    explicit TForm10(QWidget* owner = nullptr);

    QGroupBox* GroupBox2;
    QLabel *Label6, *Label7, *Label8, *Label1, *Label2, *Label4;
    QLineEdit *Edit3, *Edit5, *Edit6, *Edit1, *Edit2, *Edit4;
    QLabel* Label3;
    QLabel* Label5;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QWidget* ToolBar1;
    QToolButton *ToolButton6, *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton4,
        *ToolButton5, *ToolButton7;
    QPushButton* Button1;

    // Display units per millimetre (the host's unit ratio), set by the creator.
    double UnitRatio = 1.0;

    void FormShow();
    void FormClose();
    void RadioButton1Click();
    void Button1Click();
    void ToolButton1Click(); // to the start of the next element
    void ToolButton2Click(); // next segment
    void ToolButton4Click(); // previous segment
    void ToolButton5Click(); // back over the current element
    void ToolButton6Click(); // to the next tool
    void ToolButton7Click(); // nothing

    // Opens the side the radio buttons choose and marks its first segment.
    void OpenPreview();
    void MarkSegment(int e, int s);
    void UnmarkSegment(int e, int s);
    void UpdateForwardButtons();
    void ShowSegmentData(int type);

protected:
    void showEvent(class QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildForm();
    QToolButton* AddToolButton(const char* name, const platform::UiText& hint, int glyph);
    // The segment of element e of the current tool, read into the segment paths: its type.
    int ReadSegment(int e, int s);
    int ObjectOf(int e) const;
    int SegmentsOf(int e) const;
    int ElementsOf(int t) const;
    int Tools() const { return static_cast<int>(tools_.size()); }
    bool AtEnd() const { return t_ >= Tools(); }
    void GoToEnd();
    void UpdateBackwardButtons();

    std::vector<mware::TToolPInfo> tools_;
    std::vector<double> tool_table_;
    std::vector<cutils::TutilsPath> segment_paths_;
    int board_ = 0;
    int layer_ = 0;
    int t_ = 0, e_ = 0, s_ = 0;
    bool shown_ = false;
};

extern "C" __attribute__((visibility("default"))) TForm10* Form10;
