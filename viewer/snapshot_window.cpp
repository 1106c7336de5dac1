#include "viewer/snapshot_window.h"

#include "platform/file_io.h"
#include "platform/interface_language.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "viewer/snapshot_processing.h"

#include <algorithm>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>

namespace oculon {

namespace {

// Paints the shown picture pixel for pixel at its top left; what does not fit is cut off.
class PictureBox : public QWidget {
public:
    PictureBox(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
    }

private:
    const QImage& picture_;
};

constexpr int kControlsHeight = 93; // the rows of controls below the picture

const platform::UiText kCorners[] = {{"Top left", "左上"},
                                     {"Bottom left", "左下"},
                                     {"Top right", "右上"},
                                     {"Bottom right", "右下"}};

} // namespace

SnapshotWindow::SnapshotWindow(QWidget* parent)
    : QDialog(parent), paintBox_(new PictureBox(shown_, this)), timeStamp_(new QComboBox(this)),
      colour1_(new QPushButton(this)), colour2_(new QPushButton(this)),
      markerOn_(new QCheckBox(QString::fromUtf8(platform::in_user_language("Marker on", "マーカーON")), this)) {
    setObjectName("Form3");
    setWindowTitle(QString::fromUtf8(platform::in_user_language("Snapshot", "スクリーンショット")));
    resize(312, 213);
    paintBox_->setObjectName("PaintBox1");
    timeStamp_->setObjectName("TimeStamp1");
    // Where the time stamp goes, in the order the snapshot's corner codes take.
    for (const platform::UiText& corner : kCorners)
        timeStamp_->addItem(QString::fromUtf8(corner.shown()));
    colour1_->setObjectName("ColorButton1");
    colour2_->setObjectName("ColorButton2");
    markerOn_->setObjectName("MarkerOn1");
    markerOn_->setChecked(true);
    auto* label3 = new QLabel(QString::fromUtf8(platform::in_user_language("Time stamp", "タイムスタンプ")), this);
    label3->setObjectName("Label3");
    auto* label1 = new QLabel(QString::fromUtf8(platform::in_user_language("Text", "文字色")), this);
    label1->setObjectName("Label1");
    auto* label2 = new QLabel(QString::fromUtf8(platform::in_user_language("Background", "背景色")), this);
    label2->setObjectName("Label2");
    auto* save = new QPushButton(QString::fromUtf8(platform::in_user_language("Save", "保存")), this);
    save->setObjectName("Save1");
    auto* cancel = new QPushButton(QString::fromUtf8(platform::in_user_language("Cancel", "キャンセル")), this);
    cancel->setObjectName("Cancel1");

    // Controls stay below the picture when the window grows.
    auto place = [this, label3, label1, label2, save, cancel] {
        const int top = height() - kControlsHeight;
        paintBox_->setGeometry(0, 0, width(), top);
        label3->setGeometry(8, top + 8, 90, 16);
        timeStamp_->setGeometry(100, top + 4, 90, 22);
        label1->setGeometry(8, top + 34, 60, 16);
        colour1_->setGeometry(70, top + 30, 40, 22);
        // "Background" comes near the 60 pixels in some fonts: the label takes what its text
        // needs, and the colour button follows it.
        const int label2_width =
            std::max(60, label2->fontMetrics().horizontalAdvance(label2->text()) + 4);
        label2->setGeometry(120, top + 34, label2_width, 16);
        colour2_->setGeometry(122 + label2_width, top + 30, 40, 22);
        markerOn_->setGeometry(8, top + 60, 120, 20);
        save->setGeometry(width() - 164, top + 60, 75, 25);
        cancel->setGeometry(width() - 84, top + 60, 75, 25);
    };
    place();
    auto rerender = [this] {
        RenderSnapshot();
        update();
    };
    connect(timeStamp_, &QComboBox::currentIndexChanged, this, rerender);
    connect(markerOn_, &QCheckBox::toggled, this, rerender);
    connect(colour1_, &QPushButton::clicked, this, [this, rerender] {
        PickColour(text_);
        rerender();
    });
    connect(colour2_, &QPushButton::clicked, this, [this, rerender] {
        PickColour(back_);
        rerender();
    });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    place_ = place;
}

void SnapshotWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (place_)
        place_();
}

void SnapshotWindow::SetSource(const QImage& source, const MarkerShape& marker,
                               const QColor& markerColour, const QDateTime& grabTime) {
    source_ = source;
    marker_ = marker;
    markerColour_ = markerColour;
    grabTime_ = grabTime;
}

void SnapshotWindow::Prepare() {
    const int extraWidth = width() - paintBox_->width();
    const int extraHeight = height() - paintBox_->height();
    const QSize largest(source_.width() + extraWidth, source_.height() + extraHeight);
    setMaximumSize(largest);
    resize(std::min(largest.width(), 1024), std::min(largest.height(), 768));
    RenderSnapshot();
}

void SnapshotWindow::RenderSnapshot() {
    shown_ = MarkerOn() ? DrawMarker(source_, marker_, markerColour_)
                        : source_.convertToFormat(QImage::Format_RGB32);
    const int corner = TimeStampCorner();
    if (corner < 0 || corner > 3 || shown_.isNull())
        return;
    const QString text = QLocale::system().toString(grabTime_.date(), QLocale::ShortFormat) +
                         grabTime_.toString(" hh:mm:ss");
    const QFontMetrics metrics(font());
    const int cx = metrics.horizontalAdvance(text), cy = metrics.height();
    const int left = corner <= 1 ? 2 : shown_.width() - cx - 6;
    const int top = corner == 0 || corner == 2 ? 2 : shown_.height() - cy - 6;
    const QRect box(left, top, cx + 4, cy + 4);
    QPainter painter(&shown_);
    painter.fillRect(box, back_);
    painter.setClipRect(box);
    painter.setFont(font());
    painter.setPen(text_);
    painter.drawText(QRect(left + 2, top + 2, cx, cy), Qt::AlignLeft | Qt::AlignTop, text);
}

int SnapshotWindow::TimeStampCorner() const {
    return timeStamp_->currentIndex();
}
void SnapshotWindow::SetTimeStampCorner(int corner) {
    timeStamp_->setCurrentIndex(corner);
}

void SnapshotWindow::SetColours(const QColor& text, const QColor& back) {
    text_ = text;
    back_ = back;
}

bool SnapshotWindow::MarkerOn() const {
    return markerOn_->isChecked();
}
void SnapshotWindow::SetMarkerOn(bool on) {
    markerOn_->setChecked(on);
}

bool SnapshotWindow::SaveTo(const QString& path) const {
    platform::write_failure failure;
    return platform::write_file_atomically(path.toStdString(), encode_jpeg(shown_), failure);
}

void SnapshotWindow::PickColour(QColor& colour) {
    const QColor chosen = QColorDialog::getColor(colour, this);
    if (chosen.isValid())
        colour = chosen;
}

void SnapshotWindow::Save() {
    const QString path = QFileDialog::getSaveFileName(
        this, QString(), QString(),
        QString::fromUtf8(platform::in_user_language("JPEG files (*.jpg *.jpeg);;All files (*)",
                                                     "JPEGファイル(*.jpg *.jpeg);;全てのファイル(*)")));
    if (path.isEmpty())
        return;
    if (!SaveTo(path)) {
        platform::user_services().message_box(platform::in_user_language("Cannot write \"", "書き込めません: \"") +
                                                  path.toStdString() + "\".",
                                              windowTitle().toStdString(),
                                              platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    accept();
}

} // namespace oculon
