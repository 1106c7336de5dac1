#include "viewer/oculon_window.h"

#include "camera_link/message_channel.h"
#include "camera_link/snapshot_answer.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/single_instance.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "viewer/capture/camera_light.h"
#include "viewer/choice_dialog.h"
#include "viewer/snapshot_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <cstdio>
#include <cstring>

namespace oculon {

constexpr double kMillimetresPerInch = 25.39998628;

// The live picture, pixel for pixel; masked by the marker region above the panel of the marker
// colour.
class VideoView : public QWidget {
public:
    explicit VideoView(QWidget* parent) : QWidget(parent) { setObjectName("VideoCapture1"); }
    void SetFrame(const QImage& frame) {
        frame_ = frame;
        update();
    }
    const QImage& Frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(0, 0, frame_);
    }

private:
    QImage frame_;
};

namespace {

constexpr int kToolBarHeight = 30;
constexpr int kButtonRowHeight = 36;
constexpr int kOpenPanelHeight = 160;
constexpr int kInitialWidth = 396;
constexpr int kInitialVideoHeight = 342 - kToolBarHeight - kButtonRowHeight;
constexpr int kMonitorCheckMs = 3000;

QToolButton* tool_button(QWidget* parent, const char* name, const QString& text, int x) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setGeometry(x, 0, 31, kToolBarHeight);
    return button;
}

QPushButton* push_button(QWidget* parent, const char* name, const QString& text, QRect bounds) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(bounds);
    return button;
}

QLineEdit* read_only_edit(QWidget* parent, const char* name, QRect bounds, bool grey) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setGeometry(bounds);
    if (grey)
        edit->setStyleSheet("background: #d4d0c8");
    return edit;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect bounds) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(bounds);
    return l;
}

void set_background(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setAutoFillBackground(true);
    widget->setPalette(palette);
}

void set_button_colour(QPushButton* button, const QColor& colour) {
    button->setStyleSheet(QString("background: %1").arg(colour.name()));
}

} // namespace

OculonWindow::OculonWindow(std::unique_ptr<VideoSource> source,
                           std::shared_ptr<const ViewerTexts> texts)
    : source_(std::move(source)), texts_(std::move(texts)) {
    setObjectName("Form1");
    setWindowTitle(kCaption);
    QFont tahoma("Tahoma");
    tahoma.setPixelSize(11);
    setFont(tahoma);
    BuildControls();
    texts_->Apply(*this, "Form1");
    form3_ = std::make_unique<SnapshotWindow>(this);
    texts_->Apply(*form3_, "Form3");
    form4_ = std::make_unique<ChoiceDialog>("Form4", "カメラ", this);
    texts_->Apply(*form4_, "Form4");
    form5_ = std::make_unique<ChoiceDialog>("Form5", "解像度", this);
    texts_->Apply(*form5_, "Form5");
    RunModal = [](QDialog& dialog) { return dialog.exec(); };
    AskRecordingName = [this](const QString& filter) {
        return QFileDialog::getSaveFileName(this, QString(), QString(), filter);
    };

    source_->OnFrame = [this](const QImage& frame) { video_->SetFrame(frame); };
    source_->OnFrameGrabbed = [this](const QImage& frame) { FrameGrabbed(frame); };
    source_->OnDeviceLost = [this] { DeviceLost(); };
    source_->OnRecordingStopped = [this] { RecordingStopped(); };
    timer1_.setSingleShot(true);
    timer1_.setInterval(kMonitorCheckMs);
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });

    ArrangeLayout();
    UpdateMarkerTexts();
}

OculonWindow::~OculonWindow() {
    source_->OnFrame = nullptr;
    source_->OnFrameGrabbed = nullptr;
    source_->OnDeviceLost = nullptr;
    source_->OnRecordingStopped = nullptr;
}

void OculonWindow::BuildControls() {
    toolButton2_ = tool_button(this, "ToolButton2", "▼", 0);
    shot1_ = tool_button(this, "Shot1", "◎", 31);
    capture1_ = tool_button(this, "Capture1", "●", 62);
    capture2_ = tool_button(this, "Capture2", "■", 93);
    shot1_->setEnabled(false);
    capture2_->setEnabled(false);
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName("PopupMenu1");
    connect(popupMenu1_->addAction("カメ"), &QAction::triggered, this, [this] { Source1Click(); });
    connect(popupMenu1_->addAction("解像"), &QAction::triggered, this, [this] { Format1Click(); });
    connect(popupMenu1_->addAction("設"), &QAction::triggered, this, [this] {
        if (source_->Previewing())
            source_->ShowSettingsPage();
    });
    toolButton2_->setMenu(popupMenu1_);
    toolButton2_->setPopupMode(QToolButton::InstantPopup);
    connect(shot1_, &QToolButton::clicked, this, [this] { Shot1Click(true); });
    connect(capture1_, &QToolButton::clicked, this, [this] { Capture1Click(); });
    connect(capture2_, &QToolButton::clicked, this, [this] { Capture2Click(); });

    panel1_ = new QWidget(this);
    panel1_->setObjectName("Panel1");
    panel1_->setGeometry(0, kToolBarHeight, kInitialWidth, kInitialVideoHeight);
    set_background(panel1_, Qt::black);
    video_ = new VideoView(panel1_);
    video_->setGeometry(panel1_->rect());
    panel3_ = new QLabel(panel1_);
    panel3_->setObjectName("Panel3");
    panel3_->hide();

    panel2_ = new QWidget(this);
    panel2_->setObjectName("Panel2");
    format1_ = push_button(panel2_, "Format1", "解像度", QRect(4, 6, 52, 24));
    source1_ = push_button(panel2_, "Source1", "カメラ", QRect(58, 6, 52, 24));
    vcapture1_ = push_button(panel2_, "VCapture1", "設定", QRect(112, 6, 40, 24));
    marker1_ = push_button(panel2_, "Marker1", "マーカー", QRect(154, 6, 58, 24));
    marker2_ = new QCheckBox("ON", panel2_);
    marker2_->setObjectName("Marker2");
    marker2_->setGeometry(216, 8, 44, 20);
    marker2_->setChecked(true);
    stayOnTop1_ = new QCheckBox("前面", panel2_);
    stayOnTop1_->setObjectName("StayOnTop1");
    stayOnTop1_->setGeometry(262, 8, 52, 20);
    btnLed_ = push_button(panel2_, "Btn_LED", "LED", QRect(318, 6, 74, 24));
    format1_->setEnabled(false);
    vcapture1_->setEnabled(false);
    marker1_->setEnabled(false);
    btnLed_->setEnabled(false);
    connect(format1_, &QPushButton::clicked, this, [this] { Format1Click(); });
    connect(source1_, &QPushButton::clicked, this, [this] { Source1Click(); });
    connect(vcapture1_, &QPushButton::clicked, this, [this] {
        if (source_->Previewing())
            source_->ShowSettingsPage();
    });
    connect(marker1_, &QPushButton::clicked, this, [this] {
        markerPanelOpen_ = !markerPanelOpen_;
        ArrangeLayout();
    });
    connect(marker2_, &QCheckBox::toggled, this, [this] { ApplyMarker(); });
    connect(stayOnTop1_, &QCheckBox::toggled, this, [this](bool on) {
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (shown)
            show();
    });
    connect(btnLed_, &QPushButton::clicked, this, [this] { Btn_LEDClick(); });
    BuildMarkerControls(panel2_);
}

void OculonWindow::BuildMarkerControls(QWidget* panel) {
    auto stepper = [this, panel](const char* name, const QString& text, QRect bounds,
                                 std::function<void()> step) {
        auto* button = new QToolButton(panel);
        button->setObjectName(name);
        button->setText(text);
        button->setGeometry(bounds);
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, std::move(step));
    };
    label(panel, "Label1", "円の大きさ", QRect(4, 44, 80, 16));
    stepper("CircleRadius1", "+", QRect(86, 40, 22, 22), [this] { StepCircleRadius(1); });
    stepper("CircleRadius2", "-", QRect(110, 40, 22, 22), [this] { StepCircleRadius(-1); });
    circleRadius3_ = read_only_edit(panel, "CircleRadius3", QRect(136, 40, 50, 22), false);
    label(panel, "Label4", "pixel =", QRect(190, 44, 44, 16));
    circleRadius4_ = read_only_edit(panel, "CircleRadius4", QRect(236, 40, 80, 22), true);
    label(panel, "Label2", "ゲージの間隔", QRect(4, 70, 80, 16));
    stepper("GaugeInterval1", "+", QRect(86, 66, 22, 22), [this] { StepGaugeInterval(1); });
    stepper("GaugeInterval2", "-", QRect(110, 66, 22, 22), [this] { StepGaugeInterval(-1); });
    gaugeInterval3_ = read_only_edit(panel, "GaugeInterval3", QRect(136, 66, 50, 22), false);
    label(panel, "Label5", "pixel =", QRect(190, 70, 44, 16));
    gaugeInterval4_ = read_only_edit(panel, "GaugeInterval4", QRect(236, 66, 80, 22), true);
    label(panel, "Label3", "色", QRect(4, 96, 30, 16));
    markerColor1_ = push_button(panel, "MarkerColor1", QString(), QRect(36, 92, 40, 22));
    set_button_colour(markerColor1_, markerColour_);
    caliper1_ = new QCheckBox("2線間", panel);
    caliper1_->setObjectName("Caliper1");
    caliper1_->setGeometry(86, 94, 80, 20);
    label(panel, "Label6", "換算値", QRect(4, 126, 50, 16));
    calibrate3_ = new QLineEdit("1", panel);
    calibrate3_->setObjectName("Calibrate3");
    calibrate3_->setGeometry(56, 122, 50, 22);
    label(panel, "Label7", "pixel =", QRect(110, 126, 44, 16));
    calibrate4_ = new QLineEdit("1", panel);
    calibrate4_->setObjectName("Calibrate4");
    calibrate4_->setGeometry(156, 122, 70, 22);
    calibrate5_ = new QComboBox(panel);
    calibrate5_->setObjectName("Calibrate5");
    calibrate5_->addItems({"mm", "inch"});
    calibrate5_->setGeometry(230, 122, 60, 22);
    auto* calibrate1 = push_button(panel, "Calibrate1", "設定", QRect(294, 122, 50, 22));
    connect(calibrate1, &QPushButton::clicked, this, [this] { Calibrate1Click(); });
    connect(markerColor1_, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(markerColour_, this);
        if (chosen.isValid()) {
            markerColour_ = chosen;
            set_button_colour(markerColor1_, chosen);
        }
        ApplyMarker();
    });
    connect(caliper1_, &QCheckBox::toggled, this, [this](bool on) {
        marker_.caliper = on;
        ApplyMarker();
    });
}

bool OculonWindow::Start() {
    channel_ = std::make_unique<camera_link::MessageChannelServer>(
        camera_link::kSnapShotMessage, [this](std::uint64_t wParam, std::int64_t lParam) {
            HandleSnapShotMessage(wParam, lParam);
        });
    const bool listening = channel_->Listen();
    if (channel_->Path().empty()) {
        const platform::RuntimeFolderCheck runtime = platform::check_runtime_folder();
        ShowMessage("S6",
                    "スナップショットの要求に応答できません。ランタイムフォルダーがこのユーザー専用"
                    "ではありません。",
                    runtime.candidate + ": " + runtime.problem);
    }
    load_viewer_settings(viewer_settings_path(), settings_);
    ApplySettings();
    UpdateMarkerTexts();
    OpenCameraAtStart();
    return listening;
}

void OculonWindow::ApplySettings() {
    move(settings_.left, settings_.top);
    marker_.circleRadius = settings_.circleRadius;
    marker_.gaugeInterval = settings_.gaugeInterval;
    marker_.caliper = settings_.gaugeCaliper;
    calibration_ = {settings_.calibrationPixel, settings_.calibrationValue,
                    settings_.calibrationUnit};
    markerColour_ = colour_from_value(settings_.markerColour);
    set_button_colour(markerColor1_, markerColour_);
    marker2_->setChecked(settings_.markerOn);
    stayOnTop1_->setChecked(settings_.stayOnTop);
    form3_->SetTimeStampCorner(settings_.timeStamp);
    form3_->SetColours(colour_from_value(settings_.timeStampText),
                       colour_from_value(settings_.timeStampBack));
    form3_->SetMarkerOn(settings_.snapshotMarkerOn);
    caliper1_->setChecked(marker_.caliper);
    const int unit = std::clamp(calibration_.unit, 0, 1);
    calibrate5_->setCurrentIndex(unit);
    SetUnitFactors(unit);
    calibrate3_->setText(QString::number(calibration_.pixel));
    calibrate4_->setText(QString::fromStdString(FloatToStr(calibration_.value * displayFactor_)));
}

void OculonWindow::CollectSettings() {
    settings_.left = x();
    settings_.top = y();
    settings_.circleRadius = marker_.circleRadius;
    settings_.gaugeInterval = marker_.gaugeInterval;
    settings_.gaugeCaliper = marker_.caliper;
    settings_.calibrationPixel = calibration_.pixel;
    settings_.calibrationValue = calibration_.value;
    settings_.calibrationUnit = calibration_.unit;
    settings_.markerColour = colour_value(markerColour_);
    settings_.markerOn = marker2_->isChecked();
    settings_.stayOnTop = stayOnTop1_->isChecked();
    settings_.timeStamp = form3_->TimeStampCorner();
    settings_.timeStampText = colour_value(form3_->TextColour());
    settings_.timeStampBack = colour_value(form3_->BackColour());
    settings_.snapshotMarkerOn = form3_->MarkerOn();
    settings_.hasSource = source_->Previewing();
    if (settings_.hasSource) {
        settings_.sourceName = source_->CurrentDevice();
        settings_.sourceFormat = source_->ModeIndex();
    }
}

void OculonWindow::OpenCameraAtStart() {
    const std::vector<std::string> names = source_->DeviceNames();
    if (!names.empty()) {
        std::string name = names.front();
        int format = 0;
        for (const std::string& candidate : names)
            if (!settings_.sourceName.empty() &&
                QString::fromStdString(candidate).compare(
                    QString::fromStdString(settings_.sourceName), Qt::CaseInsensitive) == 0) {
                name = candidate;
                format = std::max(0, settings_.sourceFormat);
            }
        BuildVideoGraph(name);
        SetVideoFormat(format);
    }
    if (!source_->Previewing())
        ShowMessage("S0", "カメラが接続されていません");
}

void OculonWindow::BuildVideoGraph(const std::string& name) {
    source_->StopPreview();
    monitor_ = screen();
    recordingName_ = NextRecordingName();
    if (!source_->Open(name))
        return;
    light_ = std::make_unique<CameraLight>(source_->DevicePath());
    btnLed_->setEnabled(light_->Available());
    btnLed_->setToolTip(
        light_->Available()
            ? QString()
            : QString::fromStdString(texts_->Message(
                  "Form1", "S4", "この機能は現在接続しているカメラに対応していません")));
    shot1_->setEnabled(true);
    format1_->setEnabled(true);
    marker1_->setEnabled(true);
    vcapture1_->setEnabled(source_->HasSettingsPage());
    ArrangeLayout();
}

void OculonWindow::SetVideoFormat(int index) {
    if (source_->SetMode(index))
        ArrangeLayout();
}

void OculonWindow::ArrangeLayout() {
    if (source_->Previewing()) {
        const VideoMode mode = source_->CurrentMode();
        if (mode.width > 0 && mode.height > 0)
            panel1_->resize(mode.width, mode.height);
    }
    video_->setGeometry(panel1_->rect());
    const int panel2Height = markerPanelOpen_ ? kOpenPanelHeight : kButtonRowHeight;
    const int width = std::max(panel1_->width(), kInitialWidth);
    panel2_->setGeometry(0, panel1_->geometry().bottom() + 1, width, panel2Height);
    setFixedSize(width, panel2_->geometry().bottom() + 1);
    if (source_->Previewing())
        ApplyMarker();
    panel3_->hide();
    panel3_->setGeometry(video_->geometry());
}

void OculonWindow::ApplyMarker() {
    set_background(panel1_, markerColour_);
    video_->setMask(
        CreateMarkerRegion(marker_, video_->width(), video_->height(), marker2_->isChecked()));
    video_->update();
}

QString OculonWindow::FormatLength(int pixels) const {
    const double length = calibration_.MillimetresPerPixel() * pixels * displayFactor_;
    char text[64];
    std::snprintf(text, sizeof text, "%.5f", length);
    return QString(text);
}

void OculonWindow::UpdateMarkerTexts() {
    circleRadius3_->setText(QString::number(2 * marker_.circleRadius));
    gaugeInterval3_->setText(QString::number(marker_.gaugeInterval));
    circleRadius4_->setText(FormatLength(2 * marker_.circleRadius));
    gaugeInterval4_->setText(FormatLength(marker_.gaugeInterval));
}

void OculonWindow::StepCircleRadius(int delta) {
    const int radius = marker_.circleRadius + delta;
    if (radius <= 0 || radius >= video_->width())
        return;
    marker_.circleRadius = radius;
    ApplyMarker();
    UpdateMarkerTexts();
}

void OculonWindow::StepGaugeInterval(int delta) {
    const int interval = marker_.gaugeInterval + delta;
    if (interval <= 0 || interval >= video_->height())
        return;
    marker_.gaugeInterval = interval;
    ApplyMarker();
    UpdateMarkerTexts();
}

void OculonWindow::SetUnitFactors(int unit) {
    displayFactor_ = unit == 1 ? 1.0 / kMillimetresPerInch : 1.0;
    inputFactor_ = unit == 1 ? kMillimetresPerInch : 1.0;
}

void OculonWindow::Calibrate1Click() {
    calibration_.unit = calibrate5_->currentIndex();
    SetUnitFactors(calibration_.unit);
    int pixel = 0;
    if (!TryStrToInt(calibrate3_->text().toStdString(), pixel) || pixel <= 0) {
        ShowMessage("T0", "換算値のpixel数は1以上でなければなりません");
        return;
    }
    calibration_.pixel = pixel;
    double value = 0;
    if (!TryStrToFloat(calibrate4_->text().toStdString(), value)) {
        ShowMessage("T1", "換算値は浮動小数点数でなければなりません");
        return;
    }
    calibration_.value = value * inputFactor_;
    UpdateMarkerTexts();
}

void OculonWindow::HandleSnapShotMessage(std::uint64_t wParam, std::int64_t lParam) {
    if (wParam == camera_link::kTakeSnapshot) {
        pending_ = true;
        minDiameter_ = camera_link::lparam_min_diameter(lParam);
        maxDiameter_ = camera_link::lparam_max_diameter(lParam);
        Shot1Click(false);
    } else if (wParam == camera_link::kEndSnapshot) {
        panel3_->hide();
    }
}

void OculonWindow::Shot1Click(bool fromButton) {
    if (fromButton)
        pending_ = false;
    source_->CaptureFrame();
}

SnapshotJob OculonWindow::Job(bool drawMarker) const {
    SnapshotJob job;
    job.drawMarker = drawMarker;
    job.marker = marker_;
    job.markerColour = markerColour_;
    job.calibration = calibration_;
    job.minDiameter = minDiameter_;
    job.maxDiameter = maxDiameter_;
    job.folder = platform::shared_data_folder();
    return job;
}

void OculonWindow::FrameGrabbed(const QImage& frame) {
    grabTime_ = QDateTime::currentDateTime();
    const bool requested = pending_;
    QImage processed;
    try {
        processed = ProcessSnapshot(frame, Job(requested && marker2_->isChecked()));
    } catch (const Exception& error) {
        pending_ = false;
        platform::user_services().message_box(error.what(), kCaption,
                                              platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    ++processed_;
    if (requested) {
        frozen_ = processed;
        panel3_->setPixmap(QPixmap::fromImage(processed));
        panel3_->setGeometry(video_->geometry());
        panel3_->show();
        panel3_->raise();
        pending_ = false;
        return;
    }
    form3_->SetSource(processed, marker_, markerColour_, grabTime_);
    form3_->move(x() + 20, y() + 20);
    form3_->Prepare();
    RunModal(*form3_);
}

bool OculonWindow::SnapshotFrozen() const {
    return panel3_->isVisible();
}

QImage OculonWindow::ShownPicture() const {
    QImage shown(video_->size(), QImage::Format_RGB32);
    shown.fill(markerColour_);
    QPainter painter(&shown);
    painter.setClipRegion(video_->mask().isEmpty() ? QRegion(video_->rect()) : video_->mask());
    painter.drawImage(0, 0, video_->Frame());
    return shown;
}

void OculonWindow::Source1Click() {
    const std::vector<std::string> names = source_->DeviceNames();
    if (names.empty())
        return;
    const auto at = std::find(names.begin(), names.end(), source_->CurrentDevice());
    form4_->SetItems(names, at == names.end() ? 0 : static_cast<int>(at - names.begin()));
    if (RunModal(*form4_) == QDialog::Accepted && form4_->Selected() >= 0)
        BuildVideoGraph(names[form4_->Selected()]);
    ArrangeLayout();
}

void OculonWindow::Format1Click() {
    if (!source_->Previewing())
        return;
    std::vector<std::string> texts;
    for (const VideoMode& mode : source_->Modes())
        texts.push_back(mode_text(mode));
    if (texts.empty())
        return;
    form5_->SetItems(texts, source_->ModeIndex());
    if (RunModal(*form5_) == QDialog::Accepted && form5_->Selected() >= 0)
        SetVideoFormat(form5_->Selected());
    ArrangeLayout();
}

std::string OculonWindow::NextRecordingName() const {
    // A recording whose save was cancelled keeps its temporary name: the next one takes a free
    // name beside it instead of writing over it.
    static int counter = 0;
    std::string path;
    do
        path = platform::join_path(platform::shared_data_folder(),
                                   "TMP" + std::to_string(++counter) + ".$$$." +
                                       source_->RecordingExtension());
    while (platform::file_exists(path));
    return path;
}

void OculonWindow::UpdateRecordingButtons(bool recording) {
    for (QWidget* control : std::initializer_list<QWidget*>{capture1_, shot1_, format1_, source1_})
        control->setEnabled(!recording);
    vcapture1_->setEnabled(!recording && source_->HasSettingsPage());
    capture2_->setEnabled(recording);
}

void OculonWindow::Capture1Click() {
    if (!source_->Previewing())
        return;
    if (source_->StartRecording(recordingName_))
        UpdateRecordingButtons(true);
}

void OculonWindow::Capture2Click() {
    capture2_->setEnabled(false);
    source_->StopRecording();
    source_->StartPreview();
    UpdateRecordingButtons(false);
}

void OculonWindow::RecordingStopped() {
    const std::string extension = source_->RecordingExtension();
    const QString filter =
        QString::fromStdString(extension) + "ファイル(*." + QString::fromStdString(extension) + ")";
    QString path = AskRecordingName(filter);
    if (path.isEmpty())
        return; // the recording stays in the data folder under its temporary name
    if (QFileInfo(path).suffix().isEmpty())
        path += "." + QString::fromStdString(extension);
    // The chosen file is replaced only by the whole recording: until then it stays as it was,
    // and on failure so does the recording under its temporary name.
    platform::write_failure failure;
    if (!platform::move_file_atomically(recordingName_, path.toStdString(), failure))
        ShowMessage("S5",
                    "録画を保存できませんでした。保存先のファイルは元のままです。録画はデータフォル"
                    "ダーに残っています。",
                    recordingName_ + "\n" + path.toStdString() + ": " +
                        std::strerror(failure.error));
}

void OculonWindow::DeviceLost() {
    source_->StopPreview();
    ShowMessage("S3", "カメラとの接続が切断されました");
}

void OculonWindow::Btn_LEDClick() {
    if (!light_ || !light_->Switch(!ledOn_)) {
        ShowMessage("S4", "この機能は現在接続しているカメラに対応していません");
        return;
    }
    ledOn_ = !ledOn_;
}

void OculonWindow::ShowMessage(const std::string& key, const std::string& builtIn,
                               const std::string& detail) {
    const std::string text = texts_->Message("Form1", key, builtIn);
    platform::user_services().message_box(detail.empty() ? text : text + "\n" + detail, kCaption,
                                          platform::MB_OK | platform::MB_ICONERROR);
}

void OculonWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!timer1_.isActive())
        timer1_.start();
}

void OculonWindow::Timer1Timer() {
    if (source_->Recording() || settings_.sourceName.empty())
        return;
    QScreen* now = screen();
    if (now && now != monitor_) {
        monitor_ = now;
        BuildVideoGraph(settings_.sourceName);
    }
}

void OculonWindow::closeEvent(QCloseEvent* event) {
    if (source_->Recording())
        source_->StopRecording();
    CollectSettings();
    save_viewer_settings(viewer_settings_path(), settings_);
    QWidget::closeEvent(event);
}

} // namespace oculon
