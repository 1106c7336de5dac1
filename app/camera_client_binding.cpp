#include "app/camera_client_binding.h"

#include "app/background_picture_image.h"
#include "app/cad_view_panel.h"
#include "app/camera_client.h"
#include "app/commands/command_registry.h"
#include "app/commands/contour_preview.h"
#include "app/commands/view_commands.h"
#include "app/view_interaction.h"
#include "mware/prop_cad_queries.h"

#include <memory>

namespace {

// The snapshot under the drawing: its upper left corner at the CAD point, Value mm per Pixel
// pixels (1 mm per pixel without a pixel count). A picture that holds nothing changes nothing.
void LayPictureUnderDrawing(CadViewPanel& view, const QImage& image, const machine::TPoint& corner,
                            int pixel, double value) {
    mware::TBackgroundPicture picture = view.Database().background_picture;
    if (!TakeBackgroundPixels(image, picture))
        return;
    const double scale = pixel > 0 ? value / pixel : 1.0;
    picture.mode = 2;
    picture.x = corner.x;
    picture.y = corner.y;
    picture.size_x = picture.width * scale;
    picture.size_y = picture.height * scale;
    view.Database().background_picture = std::move(picture);
    view.ForceRedraw();
}

} // namespace

TCameraClientBinding::TCameraClientBinding(CadViewPanel& view, CommandRegistry& registry)
    : client_(std::make_unique<TCameraClient>()) {
    ViewCommands& views = registry.Family<ViewCommands>();
    ContourPreview& contours = registry.Family<ContourPreview>();
    client_->ViewAtPoint = [&views](const machine::TPoint& point) {
        views.CenterViewAt(point.x, point.y);
    };
    client_->PickPoint = [&view](const std::string& prompt, machine::TPoint& point) {
        return view.Interaction().PickPoint(prompt, point.x, point.y);
    };
    client_->DrawBitmapToBackground = [&view](const QImage& image, const machine::TPoint& corner,
                                              int pixel, double value) {
        LayPictureUnderDrawing(view, image, corner, pixel, value);
    };
    client_->FreeBitmapToBackground = [&view, &views] {
        mware::TBackgroundPicture& picture = view.Database().background_picture;
        picture.mode = 0;
        picture.pixels.clear();
        picture.width = picture.height = 0;
        views.ZoomWhole();
    };
    // Only a contour view the client showed is ended: the tree and the mirror it changed.
    auto contour_shown = std::make_shared<bool>(false);
    client_->ViewContourLayers = [&view, &contours,
                                  contour_shown](int kind, const std::vector<int>& layer_types) {
        std::vector<std::pair<long, long>> layers;
        for (int type : layer_types) {
            int board = 0, layer = 0;
            if (mware::FindLayerByType(view.Database().Props(), type, board, layer))
                layers.emplace_back(board, layer);
        }
        contours.ViewContoureLayer(kind, layers, true);
        *contour_shown = true;
    };
    client_->StopContourView = [&contours, contour_shown] {
        if (!*contour_shown)
            return;
        *contour_shown = false;
        contours.StopViewContoureLayer();
    };
    manual::SetCameraSeam(client_.get());
}

TCameraClientBinding::~TCameraClientBinding() {
    manual::SetCameraSeam(nullptr);
}
