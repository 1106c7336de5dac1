#pragma once

// The document drawing split into horizontal bands drawn at once on a small pool of threads.
// A full redraw of a large board is almost all rasterising, which one core does at a fraction
// of a frame's worth of figures; bands of the same image, each clipped to its own rows, share
// the work without sharing a pixel. The calling thread hands out the bands and, while they are
// drawn, is the only one that asks whether to go on (that question may look into the event
// queue, which belongs to it alone).

#include <QRect>
#include <atomic>
#include <functional>
#include <vector>

namespace view {

// Draws one band; stop turns true when the drawing is to be cancelled. False when it was.
using BandDrawer = std::function<bool(const QRect& band, const std::atomic<bool>& stop)>;
// Asked on the calling thread every few milliseconds while the bands are drawn; false cancels.
using KeepOnFn = std::function<bool()>;

// The rows of area cut into about count bands of whole rows, top to bottom, none lower than
// minHeight (a single band when area is lower than two).
std::vector<QRect> SplitIntoBands(const QRect& area, int count, int minHeight);
// The same number of bands, cut where the running sum of rowWeights (one a row of area, top
// down) reaches each band's even share, so that bands of crowded rows get fewer rows; none
// lower than minHeight. Rows cut evenly when the weights are missing or all naught.
std::vector<QRect> SplitIntoBands(const QRect& area, int count, int minHeight,
                                  const std::vector<double>& rowWeights);

// Draws the bands with draw on the pool (the calling thread waits); keepOn may be empty. False
// when any band was cancelled or keepOn said no; the bands already drawn stay drawn.
bool DrawBands(const std::vector<QRect>& bands, const BandDrawer& draw, const KeepOnFn& keepOn);

// Calls work with every index below count on the band threads (the calling thread waits), for
// the parts of a frame's set-up that split as its drawing does. A failure of any call reaches
// the caller once the others have ended; the calls after it are not made.
void RunOnBandThreads(std::size_t count, const std::function<void(std::size_t)>& work);

// How many threads draw bands: a few, fewer on a machine of few cores.
int BandThreadCount();

} // namespace view
