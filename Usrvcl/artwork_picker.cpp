#include "Usrvcl/artwork_picker.h"

#include <utility>

namespace Usrvcl {

namespace {

TArtworkPicker& installed() {
    static TArtworkPicker picker;
    return picker;
}

} // namespace

TArtworkPicker SetArtworkPicker(TArtworkPicker picker) {
    return std::exchange(installed(), std::move(picker));
}

const TArtworkPicker& ArtworkPicker() {
    return installed();
}

} // namespace Usrvcl
