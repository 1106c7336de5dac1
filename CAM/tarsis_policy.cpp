#include "CAM/tarsis_policy.h"

#include "CAM/infor_distance_dialog.h"
#include "CAM/view_process_time_dialog.h"

namespace tarsis {

TProgramPolicy TarsisPolicy() {
    TProgramPolicy policy = TarsisProgram();
    // The process-time view belongs to the application, placed where the dialogs open.
    policy.Forms.ProcessTime = [](QWidget*, int left, int top) {
        auto form = std::make_unique<TForm46>(nullptr);
        form->move(left, top);
        return std::unique_ptr<mware::TProcessTimeView>(std::move(form));
    };
    policy.Forms.Distance = [](QWidget* owner) {
        return std::unique_ptr<TDistanceView>(std::make_unique<TForm16>(owner));
    };
    return policy;
}

} // namespace tarsis
