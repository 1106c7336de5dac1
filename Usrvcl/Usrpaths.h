#pragma once

// A captured graphics path: points with point types (move-to, line-to, Bezier-to, each
// line-to or Bezier-to possibly closing its figure), as text outlines and stroke texts are
// handed between the drawing routines and the view. A path's contents never change in place:
// copies share one buffer, and every change builds a new path and swaps it in.

#include <QPainterPath>
#include <boost/shared_array.hpp>
#include <cstdint>

#include "platform/vcl/types.h"

class TCanvas;
class TStream;

namespace Usrvcl::Usrpaths {

constexpr unsigned char PT_CLOSEFIGURE = 1;
constexpr unsigned char PT_LINETO = 2;
constexpr unsigned char PT_BEZIERTO = 4;
constexpr unsigned char PT_MOVETO = 6;

class TPath {
public:
    TPath() = default;
    // The path as drawn: every figure of the Qt path, points rounded to whole pixels, curves
    // kept as Bezier points, closed figures marked.
    explicit TPath(const QPainterPath& path);

    void Swap(TPath& other);
    void Clear();
    // A fresh, uninitialised buffer for n points; n <= 0 empties the path.
    void Reserve_(int n);

    bool GetEmpty() const { return count_ == 0; }
    int Count() const { return count_; }
    const TPoint& Point(int i) const { return points_[i]; }
    unsigned char Type(int i) const { return types_[i]; }
    TPoint* Points() { return points_; }
    unsigned char* Types() { return types_; }

    // The path for Qt, and drawn with the canvas's pen; nothing for an empty path.
    QPainterPath ToPainterPath() const;
    void PolyDraw(TCanvas& canvas) const;
    // Curves turned into line segments. An empty path leaves out as it was.
    void Flatten(TPath& out) const;
    // The outline of the path stroked with a pen of width 1, flattened. An empty path leaves
    // out as it was.
    void Widen(TPath& out) const;

    bool operator==(const TPath& other) const;
    bool operator!=(const TPath& other) const { return !(*this == other); }

    // Count, points, then types, little-endian. A negative count loads the empty path; a
    // stream too short for its count raises EReadError and leaves the path as it was.
    void LoadFromStream(TStream* stream);
    void SaveToStream(TStream* stream) const;

private:
    boost::shared_array<unsigned char> buffer_;
    TPoint* points_ = nullptr;
    unsigned char* types_ = nullptr;
    std::int32_t count_ = 0;
};

} // namespace Usrvcl::Usrpaths
