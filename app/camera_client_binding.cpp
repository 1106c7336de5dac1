#include "app/camera_client_binding.h"

#include "app/background_picture_image.h"
#include "app/camera_client.h"
#include "app/commands/contour_preview.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "mware/prop_cad_queries.h"

#include <memory>

namespace {

// The snapshot under the drawing: its upper left corner at the CAD point, Value mm per Pixel
// pixels (1 mm per pixel without a pixel count). A picture that holds nothing changes nothing.
void LayPictureUnderDrawing(TForm1& form, const QImage& image, const machine::TPoint& corner,
                            int pixel, double value) {
    mware::TBackgroundPicture picture = form.CadBasis.background_picture;
    if (!TakeBackgroundPixels(image, picture))
        return;
    const double scale = pixel > 0 ? value / pixel : 1.0;
    picture.mode = 2;
    picture.x = corner.x;
    picture.y = corner.y;
    picture.size_x = picture.width * scale;
    picture.size_y = picture.height * scale;
    form.CadBasis.background_picture = std::move(picture);
    form.CadView->ForceRedraw();
}

} // namespace

TCameraClientBinding::TCameraClientBinding(TForm1& form)
    : client_(std::make_unique<TCameraClient>()) {
    client_->ViewAtPoint = [&form](const machine::TPoint& point) {
        form.CenterViewAt(point.x, point.y);
    };
    client_->PickPoint = [&form](const std::string& prompt, machine::TPoint& point) {
        return form.Interaction().PickPoint(prompt, point.x, point.y);
    };
    client_->DrawBitmapToBackground = [&form](const QImage& image, const machine::TPoint& corner,
                                              int pixel, double value) {
        LayPictureUnderDrawing(form, image, corner, pixel, value);
    };
    client_->FreeBitmapToBackground = [&form] {
        mware::TBackgroundPicture& picture = form.CadBasis.background_picture;
        picture.mode = 0;
        picture.pixels.clear();
        picture.width = picture.height = 0;
        form.ZoomWhole();
    };
    // Only a contour view the client showed is ended: the tree and the mirror it changed.
    auto contour_shown = std::make_shared<bool>(false);
    client_->ViewContourLayers = [&form, contour_shown](int kind,
                                                        const std::vector<int>& layer_types) {
        std::vector<std::pair<long, long>> layers;
        for (int type : layer_types) {
            int board = 0, layer = 0;
            if (mware::FindLayerByType(form.CadBasis.Props(), type, board, layer))
                layers.emplace_back(board, layer);
        }
        form.Registry->Family<ContourPreview>().ViewContoureLayer(kind, layers, true);
        *contour_shown = true;
    };
    client_->StopContourView = [&form, contour_shown] {
        if (!*contour_shown)
            return;
        *contour_shown = false;
        form.Registry->Family<ContourPreview>().StopViewContoureLayer();
    };
    manual::SetCameraSeam(client_.get());
}

TCameraClientBinding::~TCameraClientBinding() {
    manual::SetCameraSeam(nullptr);
}
