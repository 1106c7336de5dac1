#pragma once

// The drawn document kept between frames of the main view. A frame whose document and view are
// unchanged copies the kept image; a frame panned by whole pixels at the same scale moves the
// kept pixels and draws only the strips that came into view; any other frame (a zoom, a turn, a
// new size, a change of the document) draws the image whole. What is drawn on top of the
// document (selection, exclusive-or marks, rubber bands, the cross-hair) is never kept here, so
// the overlays come and go without a redraw of the document.

#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>

#include "Usrvcl/view_geometry.h"

namespace view {

// What the last frame of the kept image took.
enum class DocumentImageStep { kept, moved, drawn };

class DocumentImage {
public:
    // Draws the document into the image within area (clipped to it); false when cancelled.
    using AreaDrawer = std::function<bool(QImage& image, const QRect& area)>;

    // Brings the image up to the view of transform t and size, for the document of key. False
    // when the drawing was cancelled; the image then holds what was drawn and is not kept.
    bool Update(const Usrvcl::trsm2& t, const QSize& size, std::uint64_t key,
                const AreaDrawer& draw);

    const QImage& Image() const { return image_; }
    DocumentImageStep LastStep() const { return last_step_; }
    // Drops the kept image, so that the next frame draws whole.
    void Forget();

private:
    // The whole-pixel shift from the kept view to t, when the scale and turn are the same.
    bool PanShift(const Usrvcl::trsm2& t, int& dx, int& dy) const;
    bool Move(int dx, int dy, const AreaDrawer& draw);

    QImage image_;
    // The view the image was drawn whole for, and the whole pixels it has moved since: shifts
    // are measured from there, so that small errors of many pans do not add up.
    Usrvcl::trsm2 t_;
    int moved_x_ = 0, moved_y_ = 0;
    std::uint64_t key_ = 0;
    bool valid_ = false;
    DocumentImageStep last_step_ = DocumentImageStep::drawn;
};

// Moves the pixels of image by (dx, dy); what is uncovered keeps its old pixels.
void ScrollImage(QImage& image, int dx, int dy);

} // namespace view
