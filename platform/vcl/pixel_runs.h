#pragma once

// Runs of pixels of a 32-bit image row set to one colour. The row fillers (capsule_spans.h,
// loop_spans.h) end every row in such a run; a plain loop of four-byte stores is what the
// compiler makes of std::fill at the build's optimisation, where the C library's wide-character
// fill stores a cache line at a time.

#include <QRgb>
#include <cstdint>
#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#if defined(__SSE2__)
    // A short run of a few pixels (a row of a thin stroke's capsule) by two stores that may
    // overlap, rather than a loop whose length the processor cannot foresee.
    if (count >= 4) {
        const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
        for (QRgb* p = from; to - p > 4; p += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to - 4), four);
        return;
    }
    if (count >= 2) {
        const std::uint64_t two = colour * 0x100000001ull;
        std::memcpy(from, &two, sizeof two);
        std::memcpy(to - 2, &two, sizeof two);
        return;
    }
    if (count == 1)
        *from = colour;
#else
    for (; from < to; ++from)
        *from = colour;
#endif
}
