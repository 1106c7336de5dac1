#include "app/distance_view.h"

#include "app/main_window.h"
#include "app/program_policy.h"
#include "platform/dialogs/dialogs.h"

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
        TForm1::FitDialogInWorkArea(x, y, bounds.left, bounds.top, bounds.right, bounds.bottom);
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

std::unique_ptr<TDistanceView> LibraryDistanceView() {
    return std::make_unique<TLibraryDistanceView>();
}

std::unique_ptr<TDistanceView> TwoPointDistanceView(QWidget* owner) {
    const TProgramForms& forms = ProgramPolicy().Forms;
    return forms.Distance ? forms.Distance(owner) : LibraryDistanceView();
}
