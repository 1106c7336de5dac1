#pragma once

// Picking an artwork entry from a list of apertures. The pattern settings dialog lets the user
// pick its artwork number in the aperture editor in selection mode; the editor lives in its own
// unit and installs itself here, so that the settings dialog does not depend on it. Without a
// picker the dialog offers typing only.

#include "Utils/aperture.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace Usrvcl {

// What the picker shows and where.
struct TArtworkPickRequest {
    QWidget* owner = nullptr;
    const std::vector<cutils::TAperture>* apertures = nullptr;
    int unit_index = 1;
    std::string caption_file;
    int left = 0; // screen position of the picker's top left corner
    int top = 0;
    int row = 0; // grid row selected at the start: the entry + 1
    std::string bad_shape_message;
    std::string no_aperture_message;
};

// Shows the picker modally; on OK stores the selected grid row in request.row and answers true.
using TArtworkPicker = std::function<bool(TArtworkPickRequest& request)>;

// Installs a picker (null removes it); returns the one it replaces.
TArtworkPicker SetArtworkPicker(TArtworkPicker picker);
const TArtworkPicker& ArtworkPicker();

} // namespace Usrvcl
