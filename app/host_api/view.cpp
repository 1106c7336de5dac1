// The host API's view and preview drawing: the database's lists drawn on the view and its
// off-screen bitmap, zoom and centring, the draw style and colours, the picture under the
// drawing and the contour preview.

#include "app/cad_view_panel.h"
#include "app/commands/command_registry.h"
#include "app/commands/contour_preview.h"
#include "app/commands/view_commands.h"
#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"
#include "mware/mware_basis.h"

#include <QImage>

// Draws the document's lists on the view and changes what the view shows, by handing requests to
// the view panel, the database, the command families or the shared host operations. Draw calls
// paint what the lists hold at that moment, so the lists have to be filled first. The contour
// preview also keeps the global view_mirror in step with its own mirror state.
void Draw_SelectedGeomsEx(int mode) {
    host::Run([mode](HostWindow& window) { host::DrawLists(window, mode); });
}

void Draw_UnSelectedGeomsEx() {
    host::Run([](HostWindow& window) { window.View().DrawUnSelectedOnBoth(); });
}

void PrevGeomsDraw() {
    host::Run([](HostWindow& window) { host::DrawPreviewList(window); });
}

void ClearAllPrevs() {
    // Empties the list only; no redraw is asked for here.
    host::Run([](HostWindow& window) { window.Database().registered_geoms.clear(); });
}

bool GetPrevRegistInfos(unsigned n, std::vector<int>& boards, std::vector<int>& layers,
                        std::vector<int>& objects) {
    return host::Call(false, [&](HostWindow& window) {
        // The size test runs first and guards the lookup. As n is unsigned, a caller's -1 arrives
        // as a huge number and is refused too.
        return n < window.Database().registered_geoms.size() &&
               window.Database().GetListHandles(n, boards, layers, objects, 2);
    });
}

void ChangeDrawStyle(int style) {
    host::Run([style](HostWindow& window) { window.Database().SetDrawStyle(style); });
}

int GetDrawStyle() {
    return host::Call(0, [](HostWindow& window) { return window.Database().GetDrawStyle(); });
}

void init_rubber() {
    host::Run([](HostWindow& window) { window.View().DrawRubberBand(); });
}

void ZoomAtPoint(bool zoom_in, double& x, double& y) {
    host::Run([&](HostWindow& window) {
        window.Commands().Family<ViewCommands>().ZoomAtPoint(zoom_in, x, y);
    });
}

void ViewAtPoint(double& x, double& y) {
    host::Run([&](HostWindow& window) { window.CenterViewAt(x, y); });
}

void GetSystemColor1(int& grid, int& grouping, int& rubber_band, int& background, int& frame) {
    host::Run([&](HostWindow& window) {
        host::SystemColours(window, grid, grouping, rubber_band, background, frame);
    });
}

void DrawBitmapToBackground(const QImage& picture, double& x, double& y, double size, int pixels) {
    host::Run([&](HostWindow& window) {
        // The view is redrawn only if the picture was taken over, which spares a repaint when
        // nothing changed.
        if (host::SetBackgroundPicture(window, picture, x, y, size, pixels))
            window.View().ForceRedraw();
    });
}

void FreeBitmapToBackground() {
    host::Run([](HostWindow& window) {
        // The picture must go before the redraw, or it would be painted once more.
        host::ClearBackgroundPicture(window);
        window.View().ForceRedraw();
    });
}

void ViewContoureLayer(int& kind, const std::vector<std::pair<long, long>>& layers, bool& side) {
    host::Run([&](HostWindow& window) {
        window.Commands().Family<ContourPreview>().ViewContoureLayer(kind, layers, side);
        // Copied after the preview call, which may have changed the mirror state; read earlier,
        // the global would hold the old one.
        view_mirror = window.Commands().Family<ContourPreview>().viewMirror;
    });
}

void StopViewContoureLayer() {
    host::Run([](HostWindow& window) {
        window.Commands().Family<ContourPreview>().StopViewContoureLayer();
        // Stopping can change the mirror state as well, so the global is brought up to date again.
        view_mirror = window.Commands().Family<ContourPreview>().viewMirror;
    });
}
