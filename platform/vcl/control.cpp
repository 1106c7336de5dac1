#include "platform/vcl/control.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

#include "platform/vcl/application.h"
#include "platform/vcl/menu_bar_view.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/qt_input.h"

class HostWidgetAccess {
public:
    static void Resized(TWinControl& control, const QSize& size) {
        control.WindowResized(size.width(), size.height());
    }
};

namespace {

// The window of a windowed control: paints the control's colour and its graphic children's
// images, and hands mouse events to the child under the pointer (or the one holding capture).
class HostWidget : public QWidget {
public:
    explicit HostWidget(TWinControl& owner) : owner_(owner) { setMouseTracking(true); }

protected:
    // A paint message paints the control and its graphic children afresh, as the class
    // library did: what was drawn on them outside their painting (transient marks) is gone.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (auto* self = dynamic_cast<TCustomControl*>(&owner_)) {
            CallGuarded([self] { self->Repaint(); });
            p.drawImage(0, 0, self->Image());
        } else {
            p.fillRect(rect(), ToQColor(owner_.Color()));
        }
        const int offset = owner_.ClientTop();
        for (int i = 0; i < owner_.ControlCount(); ++i) {
            auto* g = dynamic_cast<TGraphicControl*>(owner_.Controls(i));
            if (g && g->Visible()) {
                CallGuarded([g] { g->Repaint(); });
                p.drawImage(g->Left(), g->Top() + offset, g->Image());
            }
        }
    }
    void resizeEvent(QResizeEvent* e) override {
        if (!parentWidget())
            CallGuarded([&] { HostWidgetAccess::Resized(owner_, e->size()); });
    }
    void mousePressEvent(QMouseEvent* e) override {
        CallGuarded([&] { Dispatch(*e, 0); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        CallGuarded([&] { Dispatch(*e, 3); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        CallGuarded([&] { Dispatch(*e, 1); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        CallGuarded([&] { Dispatch(*e, 2); });
    }

    // The wheel goes to the form that holds the control, wherever the pointer is over it.
    void wheelEvent(QWheelEvent* e) override {
        TWinControl* root = &owner_;
        while (root->Parent())
            root = root->Parent();
        auto* form = dynamic_cast<TForm*>(root);
        bool handled = false;
        if (form) {
            const QPoint screen = e->globalPosition().toPoint();
            CallGuarded([&] {
                handled = form->DoMouseWheel(ShiftStateOf(*e), e->angleDelta().y(),
                                             {screen.x(), screen.y()});
            });
        }
        if (handled)
            e->accept();
        else
            e->ignore();
    }

    bool event(QEvent* e) override {
        if (e->type() != QEvent::ToolTip)
            return QWidget::event(e);
        CallGuarded([&] { ShowHint(static_cast<QHelpEvent*>(e)); });
        return true;
    }

private:
    // The hint of the control under the pointer, as the control answers the hint request.
    void ShowHint(QHelpEvent* e) {
        const QPoint pos = e->pos() - QPoint(0, owner_.ClientTop());
        TControl* target = owner_.ControlAt(pos.x(), pos.y());
        if (!target)
            target = &owner_;
        const TPoint origin =
            target == &owner_ ? TPoint(0, 0) : TPoint(target->Left(), target->Top());
        THintInfo info;
        info.CursorPos = {pos.x() - origin.X, pos.y() - origin.Y};
        if (target->CMHintShow(info) != 0 || info.HintStr.empty()) {
            QToolTip::hideText();
            e->ignore();
            return;
        }
        const TRect r = info.CursorRect;
        QToolTip::showText(
            QPoint(info.HintPos.X, info.HintPos.Y), QString::fromStdString(info.HintStr), this,
            QRect(r.Left + origin.X, r.Top + origin.Y + owner_.ClientTop(), r.Width(), r.Height()),
            info.HideTimeout);
    }

    void Dispatch(QMouseEvent& e, int kind) {
        const QPoint pos = e.position().toPoint() - QPoint(0, owner_.ClientTop());
        TControl* target = owner_.ControlAt(pos.x(), pos.y());
        if (!target)
            target = &owner_;
        const int x = pos.x() - (target == &owner_ ? 0 : target->Left());
        const int y = pos.y() - (target == &owner_ ? 0 : target->Top());
        switch (kind) {
        case 0:
        case 3:
            target->DispatchMouseDown(MouseButtonOf(e), ShiftStateOf(e, kind == 3), x, y);
            if (kind == 3 && target->OnDblClick)
                target->OnDblClick(target);
            break;
        case 1:
            target->MouseMove(ShiftStateOf(e, false), x, y);
            break;
        default:
            target->DispatchMouseUp(MouseButtonOf(e), ShiftStateOf(e, false), x, y);
            break;
        }
        update();
    }

    TWinControl& owner_;

    friend TWinControl* ::ControlOfHostWindow(const QWidget* window);
};

} // namespace

TWinControl* ControlOfHostWindow(const QWidget* window) {
    const auto* host = dynamic_cast<const HostWidget*>(window);
    return host ? &host->owner_ : nullptr;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
    font_.OnChange = [this](TObject*) { Invalidate(); };
}

TControl::~TControl() {
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) {
        parent_->InsertControl(this);
        if (align_ != alNone)
            parent_->Realign();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (resized)
        Resized();
    Invalidate();
    if (align_ != alNone && parent_ && !parent_->aligning_)
        parent_->Realign();
}

void TControl::SetAlign(TAlign v) {
    if (v == align_)
        return;
    align_ = v;
    if (parent_)
        parent_->Realign();
}

void TControl::SetClientSize(int width, int height) {
    SetBounds(left_, top_, width, height);
}

void TControl::SetColor(TColor v) {
    if (v == color_)
        return;
    color_ = v;
    Invalidate();
}

void TControl::SetVisible(bool v) {
    if (v == visible_)
        return;
    visible_ = v;
    Invalidate();
    VisibleChanged();
    if (align_ != alNone && parent_)
        parent_->Realign();
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    Invalidate();
    EnabledChanged();
}

void TControl::SetCaption(const std::string& v) {
    if (v == caption_)
        return;
    caption_ = v;
    Invalidate();
}

int TControl::CMHintShow(THintInfo& info) {
    if (!show_hint_)
        return 1;
    const TPoint screen = ClientToScreen(info.CursorPos);
    info.HintStr = hint_;
    info.HintPos = {screen.X, screen.Y + 20};
    info.CursorRect = ClientRect();
    return hint_.empty() ? 1 : 0;
}

TPoint TControl::ClientToScreen(const TPoint& p) const {
    TPoint q(p.X + left_, p.Y + top_);
    for (const TWinControl* w = parent_; w; w = w->Parent()) {
        if (!w->Parent() && w->HandleAllocated()) {
            const QPoint origin = const_cast<TWinControl*>(w)->Handle()->mapToGlobal(QPoint(0, 0));
            return {q.X + origin.x(), q.Y + origin.y()};
        }
        q = {q.X + w->Left(), q.Y + w->Top()};
    }
    return q;
}

void TControl::Invalidate() {
    ++invalidations_;
    if (parent_)
        parent_->Invalidate();
}

void TControl::DispatchMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && !shift.Contains(ssDouble) && (control_style_ & csClickEvents))
        clicked_ = true;
    MouseDown(button, shift, x, y);
}

void TControl::DispatchMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && clicked_) {
        clicked_ = false;
        if (ClientRect().Contains({x, y}))
            Click();
    }
    MouseUp(button, shift, x, y);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::PublishProperties(TPropList& list) {
    TComponent::PublishProperties(list);
    list.AddInteger(
        "Left", [this] { return left_; }, [this](long long v) { SetLeft(static_cast<int>(v)); });
    list.AddInteger(
        "Top", [this] { return top_; }, [this](long long v) { SetTop(static_cast<int>(v)); });
    list.AddInteger(
        "Width", [this] { return width_; }, [this](long long v) { SetWidth(static_cast<int>(v)); });
    list.AddInteger(
        "Height", [this] { return height_; },
        [this](long long v) { SetHeight(static_cast<int>(v)); });
    list.AddString(
        "Hint", [this] { return hint_; }, [this](const std::string& v) { SetHint(v); });
    list.AddObject("Font", [this] { return &font_; });
}

bool TPaintSurface::ResizeImage(int width, int height) {
    canvas_.Flush();
    if (width <= 0 || height <= 0) {
        image_ = QImage();
        return false;
    }
    image_ = QImage(width, height, QImage::Format_RGB32);
    return true;
}

// A graphic control starts out showing its parent's background.
void TGraphicControl::Resized() {
    if (ResizeImage(Width(), Height()))
        FillImage(ToQColor(Parent() ? Parent()->Color() : Color()));
}

void TGraphicControl::Invalidate() {
    TControl::Invalidate();
}

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
    if (OnPaint)
        OnPaint(this);
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    for (TControl* c : std::vector<TControl*>(controls_))
        c->SetParent(nullptr);
}

std::unique_ptr<QWidget> TWinControl::CreateWidget() {
    return std::make_unique<HostWidget>(*this);
}

QWidget* TWinControl::Handle() {
    if (!widget_) {
        widget_ = CreateWidget();
        if (!Name().empty())
            widget_->setObjectName(QString::fromStdString(Name()));
        const int offset = Parent() ? Parent()->ClientTop() : 0;
        widget_->setGeometry(Left(), Top() + offset, Width(), Height());
        if (Parent()) {
            widget_->setParent(Parent()->Handle());
            widget_->setVisible(Visible());
        }
        widget_->setEnabled(Enabled());
        for (TControl* c : controls_)
            if (auto* child = dynamic_cast<TWinControl*>(c))
                child->AttachWindow(widget_.get(), ClientTop());
    }
    return widget_.get();
}

void TWinControl::AttachWindow(QWidget* parent_window, int client_top) {
    // A control that made its window early (a native widget) is moved into the parent's now.
    QWidget* window = Handle();
    if (window->parentWidget() == parent_window)
        return;
    window->setParent(parent_window);
    window->setGeometry(Left(), Top() + client_top, Width(), Height());
    window->setVisible(Visible());
}

void TWinControl::SetParent(TWinControl* parent) {
    TControl::SetParent(parent);
    if (!widget_)
        return;
    if (!parent) {
        // Away from its parent's window, which may be going away with everything in it.
        widget_->hide();
        widget_->setParent(nullptr);
        return;
    }
    if (parent->HandleAllocated()) {
        widget_->setParent(parent->Handle());
        widget_->setGeometry(Left(), Top() + parent->ClientTop(), Width(), Height());
        widget_->setVisible(Visible());
    }
}

void TWinControl::SetParentWindow(QWidget* window) {
    QWidget* own = Handle();
    own->setParent(window);
    own->setGeometry(Left(), Top(), Width(), Height());
    own->setVisible(Visible());
}

void TWinControl::NameChanged() {
    if (widget_)
        widget_->setObjectName(QString::fromStdString(Name()));
}

void TWinControl::VisibleChanged() {
    if (widget_ && (Parent() || widget_->parentWidget()))
        widget_->setVisible(Visible());
}

void TWinControl::EnabledChanged() {
    if (widget_)
        widget_->setEnabled(Enabled());
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    const bool resized = width != Width() || height != Height();
    TControl::SetBounds(left, top, width, height);
    if (widget_) {
        const int offset = Parent() ? Parent()->ClientTop() : 0;
        widget_->setGeometry(Left(), Top() + offset, Width(), Height());
    }
    if (resized)
        Realign();
}

void TWinControl::WindowResized(int width, int height) {
    if (width == Width() && height == Height())
        return;
    TControl::SetBounds(Left(), Top(), width, height);
    Realign();
}

void TWinControl::Realign() {
    if (aligning_)
        return;
    aligning_ = true;
    const TRect client = ClientRect();
    int top = client.Top, bottom = client.Bottom, left = client.Left, right = client.Right;
    const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
    for (const TAlign side : order) {
        for (TControl* c : controls_) {
            if (c->Align() != side || !c->Visible())
                continue;
            switch (side) {
            case alTop:
                c->SetBounds(left, top, right - left, c->Height());
                top += c->Height();
                break;
            case alBottom:
                bottom -= c->Height();
                c->SetBounds(left, bottom, right - left, c->Height());
                break;
            case alLeft:
                c->SetBounds(left, top, c->Width(), std::max(0, bottom - top));
                left += c->Width();
                break;
            case alRight:
                right -= c->Width();
                c->SetBounds(right, top, c->Width(), std::max(0, bottom - top));
                break;
            default:
                c->SetBounds(left, top, std::max(0, right - left), std::max(0, bottom - top));
                break;
            }
        }
    }
    aligning_ = false;
}

void TWinControl::Invalidate() {
    TControl::Invalidate();
    if (widget_)
        widget_->update();
}

TControl* TWinControl::ControlAt(int x, int y) const {
    for (TControl* c : controls_)
        if (c->MouseCapture())
            return c;
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if ((*it)->Visible() && (*it)->BoundsRect().Contains({x, y}))
            return *it;
    return nullptr;
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    if (auto* child = dynamic_cast<TWinControl*>(control); child && widget_)
        child->AttachWindow(widget_.get(), ClientTop());
}

void TWinControl::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

class TForm::CloseFilter : public QObject {
public:
    CloseFilter(TForm& form, QWidget* window) : form_(form), window_(window) {
        window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Close || closing_)
            return false;
        // The form decides; its Close hides the window when the close goes on.
        event->ignore();
        closing_ = true;
        CallGuarded([this] { form_.Close(); });
        closing_ = false;
        return true;
    }

private:
    TForm& form_;
    QWidget* window_;
    bool closing_ = false;
};

// Sees every key event of the application before its receiver does and hands those meant for
// a window of the form to the form's handlers once (an event a widget ignores travels up to
// its parents and passes the filter again).
class TForm::KeyPreviewFilter : public QObject {
public:
    explicit KeyPreviewFilter(TForm& form) : form_(form) {
        if (qApp)
            qApp->installEventFilter(this);
    }
    ~KeyPreviewFilter() override {
        if (qApp)
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::KeyPress;
        if ((!press && event->type() != QEvent::KeyRelease) || !form_.HandleAllocated())
            return false;
        // Without key preview the form sees only what reaches its own window.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != form_.Handle() ||
            (!form_.KeyPreview && widget != form_.Handle()))
            return false;
        // The same event passed up from a child that ignored it was handled there.
        auto* key_event = static_cast<QKeyEvent*>(event);
        const bool passed_up = key_event == last_ && last_receiver_ && widget != last_receiver_ &&
                               widget->isAncestorOf(last_receiver_);
        last_receiver_ = widget;
        if (passed_up)
            return last_consumed_;
        last_ = key_event;
        const unsigned short key = VirtualKeyOfQtKey(key_event->key());
        const TShiftState shift = ShiftStateOfQtModifiers(key_event->modifiers());
        last_consumed_ = false;
        if (key != 0)
            CallGuarded([&] {
                last_consumed_ = press ? form_.DoKeyDown(key, shift) : form_.DoKeyUp(key, shift);
            });
        return last_consumed_;
    }

private:
    TForm& form_;
    const QKeyEvent* last_ = nullptr;
    QPointer<QWidget> last_receiver_;
    bool last_consumed_ = false;
};

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    key_filter_ = std::make_unique<KeyPreviewFilter>(*this);
}

bool TForm::DoKeyDown(unsigned short key, TShiftState shift) {
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    return key == 0;
}

bool TForm::DoKeyUp(unsigned short key, TShiftState shift) {
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
    return key == 0;
}

TForm::~TForm() {
    if (modal_loop_)
        modal_loop_->quit();
    SetMenu(nullptr);
}

void TForm::SetMenu(TMainMenu* menu) {
    if (menu == menu_)
        return;
    if (menu_)
        menu_->OnChange = nullptr;
    menu_view_.reset();
    menu_ = menu;
    if (menu_ && HandleAllocated())
        menu_view_ = std::make_unique<MenuBarView>(*menu_, Handle());
    Realign();
}

int TForm::ClientTop() const {
    return menu_view_ ? menu_view_->Height() : 0;
}

TRect TForm::ClientRect() const {
    return {0, 0, Width(), std::max(0, Height() - ClientTop())};
}

void TForm::SetCaption(const std::string& v) {
    TWinControl::SetCaption(v);
    if (HandleAllocated())
        Handle()->setWindowTitle(QString::fromStdString(v));
}

bool TForm::DoMouseWheel(TShiftState shift, int wheelDelta, const TPoint& screenPos) {
    bool handled = false;
    const TMouseWheelUpDownEvent& event = wheelDelta > 0 ? OnMouseWheelUp : OnMouseWheelDown;
    if (wheelDelta != 0 && event)
        event(this, shift, screenPos, handled);
    return handled;
}

void TForm::Show() {
    QWidget* window = Handle();
    if (menu_ && !menu_view_) {
        menu_view_ = std::make_unique<MenuBarView>(*menu_, window);
        Realign();
    }
    window->setWindowTitle(QString::fromStdString(Caption()));
    if (!close_filter_)
        close_filter_ = std::make_unique<CloseFilter>(*this, window);
    window->show();
    SetVisible(true);
    if (OnShow)
        OnShow(this);
}

bool TForm::CloseQuery() {
    bool can_close = true;
    if (OnCloseQuery)
        OnCloseQuery(this, can_close);
    return can_close;
}

void TForm::Close() {
    if (!CloseQuery())
        return;
    if (OnClose)
        OnClose(this);
    if (HandleAllocated())
        Handle()->hide();
    if (modal_loop_ && modal_result_ == mrNone)
        SetModalResult(mrCancel);
}

void TForm::SetModalResult(int result) {
    modal_result_ = result;
    if (modal_loop_ && result != mrNone)
        modal_loop_->quit();
}

int TForm::ShowModal() {
    QWidget* window = Handle();
    window->setWindowModality(Qt::ApplicationModal);
    modal_result_ = mrNone;
    Show();
    QEventLoop loop;
    modal_loop_ = &loop;
    if (modal_result_ == mrNone)
        loop.exec();
    modal_loop_ = nullptr;
    window->hide();
    window->setWindowModality(Qt::NonModal);
    const int result = modal_result_;
    modal_result_ = mrNone;
    return result;
}

void TForm::PublishProperties(TPropList& list) {
    TWinControl::PublishProperties(list);
    list.AddString(
        "Caption", [this] { return Caption(); }, [this](const std::string& v) { SetCaption(v); });
}
