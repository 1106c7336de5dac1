#pragma once

// Runs of pixels of a 32-bit image row set to one colour. The row fillers (capsule_spans.h,
// loop_spans.h) end every row in such a run; a plain loop of four-byte stores is what the
// compiler makes of std::fill at the build's optimisation, where the C library's wide-character
// fill stores a cache line at a time.

#include <QRgb>
#include <cwchar>

// Sets the pixels [from, to) to colour.
inline void FillPixelRun(QRgb* from, QRgb* to, QRgb colour) {
    // Short runs (a pad seen from afar) cost less than the call.
    constexpr long kShortRun = 16;
    const long count = to - from;
    if constexpr (sizeof(wchar_t) == sizeof(QRgb)) {
        if (count >= kShortRun) {
            std::wmemset(reinterpret_cast<wchar_t*>(from), static_cast<wchar_t>(colour),
                         static_cast<std::size_t>(count));
            return;
        }
    }
    for (; from < to; ++from)
        *from = colour;
}
