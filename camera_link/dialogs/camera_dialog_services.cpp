#include "camera_link/dialogs/camera_dialog_services.h"

namespace camera_link {

CameraDialogServices& camera_dialog_services() {
    static CameraDialogServices services;
    return services;
}

} // namespace camera_link
