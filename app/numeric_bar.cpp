#include "app/numeric_bar.h"

#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "Utils/inch_factor.h"
#include "Utils/left_to_right_expression.h"
#include "platform/sysutils.h"
#include "platform/vcl/ui_string.h"

namespace {

// Keys of the entry box go to the bar before the box sees them.
class EntryKeyFilter : public QObject {
public:
    explicit EntryKeyFilter(TForm14& bar) : QObject(&bar), bar_(bar) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            return bar_.ComboBox1KeyDown(static_cast<QKeyEvent*>(event)->key());
        return QObject::eventFilter(watched, event);
    }

private:
    TForm14& bar_;
};

bool allowed_character(char c) {
    return c == ' ' || c == '*' || c == '+' || c == ',' || c == '-' || c == '.' || c == '/' ||
           (c >= '0' && c <= '9') || c == 'E' || c == 'e';
}

// A value text read as its number written back as text and read again, so that what the
// command gets is what a shown value would give.
bool evaluate_value(const std::string& text, double& value) {
    if (text.empty()) {
        value = 0;
        return true;
    }
    double raw = 0;
    if (!cutils::EvaluateExpression(text, raw))
        return false;
    return TryStrToFloat(FloatToStr(raw), value);
}

} // namespace

TForm14::TForm14(QWidget* owner) : QDialog(owner) {
    setObjectName("Form14");
    setWindowTitle(QString::fromUtf8("位置の入力"));
    setFixedSize(413, 32);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setGeometry(8, 5, 257, 22);
    Button1 = new QPushButton("Ok", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button1->setGeometry(272, 4, 64, 24);
    Button2 = new QPushButton(platform::UiString("Cancel", "キャンセル"), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(342, 4, 64, 24);
    auto* filter = new EntryKeyFilter(*this);
    ComboBox1->installEventFilter(filter);
    ComboBox1->lineEdit()->installEventFilter(filter);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1Change(); });
}

TForm14::~TForm14() = default;

std::string TForm14::EntryText() const {
    return ComboBox1->currentText().toStdString();
}

void TForm14::SetEntryText(const std::string& text) {
    ComboBox1->setEditText(QString::fromStdString(text));
}

bool TForm14::SplitEntry(const std::string& text, std::vector<std::string>& values) {
    values.clear();
    std::string current;
    for (char c : text) {
        if (!allowed_character(c))
            return false;
        if (c == ',') {
            values.push_back(current);
            current.clear();
        } else if (c != ' ') {
            current += c;
        }
    }
    if (!current.empty())
        values.push_back(current);
    return true;
}

bool TForm14::EvaluateEntry() {
    std::string text = EntryText();
    if (text == "@" || text == "D")
        return false;
    bool absolute = false;
    if (!text.empty() && (text[0] == '@' || text[0] == 'D')) {
        // "D" has no meaning of its own: it is refused rather than closing with an old point.
        if (text[0] == 'D' || FDirection != kNoDirection || FSingleValue)
            return false;
        absolute = true;
        text.erase(0, 1);
    }
    std::vector<std::string> texts;
    if (!SplitEntry(text, texts))
        return false;
    if (texts.empty()) {
        if (FDirection != kAccept)
            return false;
        FResultX = FBaseX;
        FResultY = FBaseY;
        return true;
    }
    // A value prompt takes one value; more are refused instead of being ignored.
    if (FSingleValue && texts.size() > 1)
        return false;
    const bool stepping = FDirection >= kUp && FDirection <= kRight;
    if (texts.size() > 1 && stepping)
        return false;
    double values[2] = {0, 0};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        double value = 0;
        if (!evaluate_value(texts[i], value))
            return false;
        if (i < 2)
            values[i] = value * FUnitRatio;
    }
    if (FSingleValue) {
        FResultX = values[0];
        FResultY = FBaseY;
        return true;
    }
    if (texts.size() > 1) {
        FResultX = absolute ? values[0] : FBaseX + values[0];
        FResultY = absolute ? values[1] : FBaseY + values[1];
        return true;
    }
    const double v = values[0];
    switch (FDirection) {
    case kNoDirection:
        FResultX = absolute ? v : FBaseX + v;
        FResultY = FBaseY;
        break;
    case kUp:
        FResultX = FBaseX, FResultY = FBaseY + v;
        break;
    case kDown:
        FResultX = FBaseX, FResultY = FBaseY - v;
        break;
    case kLeft:
        FResultX = FBaseX - v, FResultY = FBaseY;
        break;
    case kRight:
        FResultX = FBaseX + v, FResultY = FBaseY;
        break;
    default:
        break; // accept after steps: the point reached stays
    }
    return true;
}

void TForm14::RememberEntry(const std::string& text) {
    // An empty accept (the point reached by arrow steps) adds nothing worth choosing again.
    if (!text.empty())
        FHistory.insert(FHistory.begin(), text);
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    for (const std::string& item : FHistory)
        ComboBox1->addItem(QString::fromStdString(item));
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
}

bool TForm14::TakeEntry() {
    const std::string text = EntryText();
    if (!EvaluateEntry())
        return false;
    RememberEntry(text);
    return true;
}

void TForm14::Button1Click() {
    if (FDirection != kNoDirection)
        FDirection = kAccept;
    if (TakeEntry()) {
        accept();
    } else if (FEmptyIsZero) {
        FResultX = 0;
        FEmptyIsZero = false;
        accept();
    }
}

bool TForm14::ComboBox1KeyDown(int qt_key) {
    int direction = kNoDirection;
    switch (qt_key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Button1Click();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Up:
        direction = kUp;
        break;
    case Qt::Key_Down:
        direction = kDown;
        break;
    case Qt::Key_Left:
        direction = kLeft;
        break;
    case Qt::Key_Right:
        direction = kRight;
        break;
    default:
        break;
    }
    if (direction == kNoDirection || FSingleValue || FNoArrowSteps) {
        FDirection = kNoDirection;
        return false; // typing, left to the box
    }
    FDirection = direction;
    if (TakeEntry()) {
        if (FOnArrowStep)
            FOnArrowStep(&FResultX, &FResultY);
        FBaseX = FResultX;
        FBaseY = FResultY;
    }
    return true;
}

void TForm14::ComboBox1Change() {
    if (FDirection == kNoDirection)
        return;
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
}

int TForm14::ShowModal() {
    return exec() == QDialog::Accepted ? 1 : 2;
}

void TForm14::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FUnitRatio = FUnitIndex == 0 ? cutils::kMillimetresPerInch : 1.0;
    ComboBox1->setFocus();
    saved_cursor_ = QCursor::pos();
    QCursor::setPos(Button1->mapToGlobal(Button1->rect().center()));
}

void TForm14::done(int result) {
    QCursor::setPos(saved_cursor_);
    FDirection = kNoDirection;
    QDialog::done(result);
}

std::string NumericBarCaption(const std::string& key) {
    static const std::pair<const char*, const char*> kCaptions[] = {
        {"Form14TitleBar", "位置の入力"},          {"Form14TitleBarRadius", "半径の入力"},
        {"Form14TitleBarDistance", "距離の入力"},  {"Form14TitleBarAngle", "角度の入力"},
        {"Form14TitleBarNumRepeat", "回数の入力"}, {"Form14TitleBarRatio", "倍率の入力"},
    };
    for (const auto& [name, caption] : kCaptions)
        if (key == name)
            return caption;
    return {};
}
