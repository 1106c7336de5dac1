#include "app/distance_view.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/program_policy.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vcl/types.h"

namespace {

// The dialog library's window: it follows the pointer, kept inside the work area.
class TLibraryDistanceView : public TDistanceView {
public:
    TLibraryDistanceView() { dialogs::CreateInforDistanceDialog(nullptr); }
    ~TLibraryDistanceView() override { dialogs::DeleteInforDistanceDialog(); }
    TLibraryDistanceView(const TLibraryDistanceView&) = delete;
    TLibraryDistanceView& operator=(const TLibraryDistanceView&) = delete;

    void SetHeight(int height) override { dialogs::SetHeightInforDistanceDialog(height); }
    void SetCaption(const std::string& caption) override {
        dialogs::SetInforDistanceDialogCaption(caption);
    }
    void SetLabels(const std::string& label1, const std::string& label2,
                   const std::string& label3) override {
        dialogs::SetInforDistanceDialogLabel(label1, label2, label3);
    }
    void SetValues(const std::string& value1, const std::string& value2,
                   const std::string& value3) override {
        dialogs::SetInforDistanceDialogEdit(value1, value2, value3);
    }
    bool ShowNear(int x, int y) override {
        dialogs::DistanceRect bounds;
        dialogs::GetInforDistanceDialogSize(bounds);
        FitDialogInWorkArea(x, y, bounds.left, bounds.top, bounds.right, bounds.bottom);
        dialogs::SetLocationInforDistanceDialog(x, y);
        if (dialogs::GetInforDistanceDialogStatus()) {
            dialogs::BringFrontInforDistanceDialog();
            return false;
        }
        dialogs::ShowInforDistanceDialog();
        return true;
    }
};

} // namespace

void FitDialogInWorkArea(int& x, int& y, int left, int top, int right, int bottom) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const TRect work(area.left(), area.top(), area.left() + area.width(),
                     area.top() + area.height());
    const int width = right - left, height = bottom - top;
    if (!work.Contains({x + width, y}))
        x += work.Right - (x + width);
    if (!work.Contains({x, y + height}))
        y -= (y + height) - work.Bottom;
}

std::unique_ptr<TDistanceView> LibraryDistanceView() {
    return std::make_unique<TLibraryDistanceView>();
}

std::unique_ptr<TDistanceView> TwoPointDistanceView(QWidget* owner) {
    const TProgramForms& forms = ProgramPolicy().Forms;
    return forms.Distance ? forms.Distance(owner) : LibraryDistanceView();
}
