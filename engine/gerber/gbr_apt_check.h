#pragma once
// The check of a loaded layer's items against its aperture set, run after every load: a D code
// the set does not define (8000), a square or rectangle drawing slanted lines (8010), an
// aperture that cannot draw what an item draws (8020), and a region contour that is not closed
// (8100). Each is added to the call's message list with its text ("D<n>", or "x,y" of the
// contour's break).
#include <cstdint>

struct layer_t;
struct msg_list_t;

void gbr_check_apertures(layer_t* layer, msg_list_t* messages);
