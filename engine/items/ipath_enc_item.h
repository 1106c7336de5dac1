#pragma once

// What the compact path encoder collected, handed out as a stored item.

#include "engine/items/ipath_enc.h"

struct gitem_t;

// Fills the item (its kind byte and data) with the single element or the compact path, which
// stay the encoder's (valid until its next element); the encoder is reset. Null when the encoder
// holds nothing or the item is null.
gitem_t* ipath_enc_take_item(ipath_enc_t* enc, gitem_t* item);
// The same into a static item, cleared first.
gitem_t* ipath_enc_take_item0(ipath_enc_t* enc);
