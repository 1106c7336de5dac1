#pragma once

// The snapshot window: the picture of a snapshot the user took, with the marker when wanted and
// a time stamp in a chosen corner, saved as a JPEG file.

#include "viewer/marker.h"

#include <QDateTime>
#include <QDialog>
#include <QImage>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QWidget;

namespace oculon {

class SnapshotWindow : public QDialog {
public:
    explicit SnapshotWindow(QWidget* parent = nullptr);

    // The processed snapshot, the marker it may get and the time of its frame.
    void SetSource(const QImage& source, const MarkerShape& marker, const QColor& markerColour,
                   const QDateTime& grabTime);

    // FormShow: the window's size follows the picture (at most 1024 x 768), then it renders.
    void Prepare();
    // The picture shown: the source with the marker and the time stamp.
    void RenderSnapshot();
    const QImage& Shown() const { return shown_; }

    int TimeStampCorner() const;
    void SetTimeStampCorner(int corner);
    QColor TextColour() const { return text_; }
    QColor BackColour() const { return back_; }
    void SetColours(const QColor& text, const QColor& back);
    bool MarkerOn() const;
    void SetMarkerOn(bool on);

    // Writes the shown picture as JPEG; false when the file cannot be written.
    bool SaveTo(const QString& path) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PickColour(QColor& colour);
    void Save();

    QWidget* paintBox_;
    QComboBox* timeStamp_;
    QPushButton* colour1_;
    QPushButton* colour2_;
    QCheckBox* markerOn_;
    QImage source_;
    QImage shown_;
    MarkerShape marker_;
    QColor markerColour_;
    QDateTime grabTime_;
    QColor text_ = Qt::white;
    QColor back_ = Qt::black;
    std::function<void()> place_;
};

} // namespace oculon
