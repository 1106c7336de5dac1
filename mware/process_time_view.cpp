#include "mware/process_time_view.h"

namespace mware {

namespace {

TProcessTimeView* installed = nullptr;

} // namespace

void SetProcessTimeView(TProcessTimeView* view) {
    installed = view;
}

TProcessTimeView* ProcessTimeView() {
    return installed;
}

} // namespace mware
