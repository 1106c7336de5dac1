#include "app/camera_client_binding.h"

#include "app/camera_client.h"
#include "app/main_window.h"

TCameraClientBinding::TCameraClientBinding(TForm1& form)
    : client_(std::make_unique<TCameraClient>()) {
    client_->ViewAtPoint = [&form](const machine::TPoint& point) {
        form.CenterViewAt(point.x, point.y);
    };
    client_->PickPoint = [&form](const std::string& prompt, machine::TPoint& point) {
        return form.PickPoint(prompt, point.x, point.y);
    };
    // The picture under the drawing waits for the view's background picture; until then a
    // picture update centres nothing and draws nothing.
    manual::SetCameraSeam(client_.get());
}

TCameraClientBinding::~TCameraClientBinding() {
    manual::SetCameraSeam(nullptr);
}
