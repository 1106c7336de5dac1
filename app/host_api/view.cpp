// The host API's view and preview drawing: the database's lists drawn on the view and its
// off-screen bitmap, zoom and centring, the draw style and colours, the picture under the
// drawing and the contour preview.

#include "app/commands/command_registry.h"
#include "app/commands/contour_preview.h"
#include "app/commands/view_commands.h"
#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"

#include <QImage>

void Draw_SelectedGeomsEx(int mode) {
    host::Run([mode](TForm1& form) { host::DrawLists(form, mode); });
}

void Draw_UnSelectedGeomsEx() {
    host::Run([](TForm1& form) { form.CadView->DrawUnSelectedOnBoth(); });
}

void PrevGeomsDraw() {
    host::Run([](TForm1& form) { host::DrawPreviewList(form); });
}

void ClearAllPrevs() {
    host::Run([](TForm1& form) { form.CadBasis.registered_geoms.clear(); });
}

bool GetPrevRegistInfos(unsigned n, std::vector<int>& boards, std::vector<int>& layers,
                        std::vector<int>& objects) {
    return host::Call(false, [&](TForm1& form) {
        return n < form.CadBasis.registered_geoms.size() &&
               form.CadBasis.GetListHandles(n, boards, layers, objects, 2);
    });
}

void ChangeDrawStyle(int style) {
    host::Run([style](TForm1& form) { form.CadBasis.SetDrawStyle(style); });
}

int GetDrawStyle() {
    return host::Call(0, [](TForm1& form) { return form.CadBasis.GetDrawStyle(); });
}

void init_rubber() {
    host::Run([](TForm1& form) { form.CadView->DrawRubberBand(); });
}

void ZoomAtPoint(bool zoom_in, double& x, double& y) {
    host::Run(
        [&](TForm1& form) { form.Registry->Family<ViewCommands>().ZoomAtPoint(zoom_in, x, y); });
}

void ViewAtPoint(double& x, double& y) {
    host::Run([&](TForm1& form) { form.Registry->Family<ViewCommands>().CenterViewAt(x, y); });
}

void GetSystemColor1(int& grid, int& grouping, int& rubber_band, int& background, int& frame) {
    host::Run([&](TForm1& form) {
        host::SystemColours(form, grid, grouping, rubber_band, background, frame);
    });
}

void DrawBitmapToBackground(const QImage& picture, double& x, double& y, double size,
                            int pixels) {
    host::Run([&](TForm1& form) {
        if (host::SetBackgroundPicture(form, picture, x, y, size, pixels))
            form.CadView->ForceRedraw();
    });
}

void FreeBitmapToBackground() {
    host::Run([](TForm1& form) {
        host::ClearBackgroundPicture(form);
        form.CadView->ForceRedraw();
    });
}

void ViewContoureLayer(int& kind, const std::vector<std::pair<long, long>>& layers, bool& side) {
    host::Run([&](TForm1& form) {
        form.Registry->Family<ContourPreview>().ViewContoureLayer(kind, layers, side);
        view_mirror = form.Registry->Family<ContourPreview>().viewMirror;
    });
}

void StopViewContoureLayer() {
    host::Run([](TForm1& form) {
        form.Registry->Family<ContourPreview>().StopViewContoureLayer();
        view_mirror = form.Registry->Family<ContourPreview>().viewMirror;
    });
}
