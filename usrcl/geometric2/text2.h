#pragma once

// A line of text placed at a point, with the alignment codes of the DXF TEXT entity (72 and 73)
// and the corner from which it is drawn. The drawing origin and the full-width form are
// computed on construction; changing a member afterwards does not recompute them, so code that
// moves or turns a text builds a new one.

#include "usrcl/geometric2/full_width.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/rect2.h"
#include "usrcl/math/constants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace usrcl::geometric {

namespace text2_detail {

// Supplies the string type of the two texts.
template <class T, class Char = char, class Traits = std::char_traits<Char>,
          class Alloc = std::allocator<Char>>
struct default_traits_ {
    using string_type = std::basic_string<Char, Traits, Alloc>;
};

} // namespace text2_detail

template <class T, class Traits = text2_detail::default_traits_<T>> class text2 {
public:
    using string_type = typename Traits::string_type;

    // Leaves the numbers unset.
    text2() = default;
    text2(const point2<T>& point, const string_type& text, T height, T width, std::int32_t style,
          T angle, std::int32_t flags, std::int32_t valign, std::int32_t halign,
          const point2<T>& align_point, const std::int64_t& extra)
        : point_(point), text_(text), height_(height), width_(width), style_(style), angle_(angle),
          flags_(flags), valign_(valign), halign_(halign), align_point_(align_point),
          full_width_(to_full_width(text)), extra_(extra) {
        origin_ = compute_origin();
    }

    point2<T>& point() { return point_; }
    const point2<T>& point() const { return point_; }
    string_type& text() { return text_; }
    const string_type& text() const { return text_; }
    T& height() { return height_; }
    const T& height() const { return height_; }
    T& width() { return width_; }
    const T& width() const { return width_; }
    std::int32_t& style() { return style_; }
    const std::int32_t& style() const { return style_; }
    // Degrees, counter-clockwise about the alignment point.
    T& angle() { return angle_; }
    const T& angle() const { return angle_; }
    // Bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out.
    std::int32_t& flags() { return flags_; }
    const std::int32_t& flags() const { return flags_; }
    std::int32_t& valign() { return valign_; }
    const std::int32_t& valign() const { return valign_; }
    std::int32_t& halign() { return halign_; }
    const std::int32_t& halign() const { return halign_; }
    point2<T>& align_point() { return align_point_; }
    const point2<T>& align_point() const { return align_point_; }
    point2<T>& origin() { return origin_; }
    const point2<T>& origin() const { return origin_; }
    const string_type& full_width() const { return full_width_; }
    const std::int64_t& extra() const { return extra_; }

    std::size_t full_width_length() const { return geometric::full_width_length(full_width_); }

    // The box spanned by the text's two turned corners (top-left and bottom-right before the
    // turn); a turned text's box is spanned by that diagonal, not by all four corners.
    bool text_box(rect2<T>& out) const {
        point2<T> top_left, bottom_right;
        box_corners(top_left, bottom_right);
        const point2<T> a = turned(top_left);
        const point2<T> b = turned(bottom_right);
        out = rect2<T>(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                       std::max(a.y(), b.y()));
        return true;
    }

private:
    // The text box before the turn. Each character advances by half the width per byte of its
    // full-width form; unknown alignment codes collapse the box onto the position.
    void box_corners(point2<T>& top_left, point2<T>& bottom_right) const {
        const T advance = static_cast<T>(full_width_length()) * width_ * T(0.5);
        const T ax = align_point_.x(), ay = align_point_.y();
        T y0 = point_.y(), y1 = point_.y();
        switch (valign_) {
        case 0:
            y0 = point_.y() + height_;
            break;
        case 1:
            y0 = ay + height_;
            y1 = y0 - height_;
            break;
        case 2:
            y0 = ay + height_ * T(0.5);
            y1 = y0 - height_;
            break;
        case 3:
            y0 = ay;
            y1 = y0 - height_;
            break;
        }
        T x0 = point_.x(), x1 = point_.x();
        switch (halign_) {
        case 0:
        case 5:
            x1 = point_.x() + advance;
            break;
        case 1:
        case 3:
        case 4:
            x0 = ax - advance * T(0.5);
            x1 = ax + advance * T(0.5);
            break;
        case 2:
            x0 = ax - advance;
            x1 = ax;
            break;
        }
        top_left = point2<T>(x0, y0);
        bottom_right = point2<T>(x1, y1);
    }

    // The top-left corner of the text box, turned about the alignment point.
    point2<T> compute_origin() const {
        point2<T> top_left, bottom_right;
        box_corners(top_left, bottom_right);
        return turned(top_left);
    }

    point2<T> turned(const point2<T>& p) const {
        const T radians = angle_ * math::pi<T> * (T(1) / T(180));
        const T c = std::cos(radians), s = std::sin(radians);
        const T dx = p.x() - align_point_.x(), dy = p.y() - align_point_.y();
        return point2<T>(align_point_.x() + dx * c - dy * s, align_point_.y() + dx * s + dy * c);
    }

    point2<T> point_;
    string_type text_;
    T height_;
    T width_;
    std::int32_t style_;
    T angle_;
    std::int32_t flags_;
    std::int32_t valign_;
    std::int32_t halign_;
    point2<T> align_point_;
    point2<T> origin_;
    string_type full_width_;
    std::int64_t extra_ = 0; // carried along unread
};

using dtext2 = text2<double>;

template <class T, class Tr> bool rect_hull(const text2<T, Tr>& text, rect2<T>& out) {
    return text.text_box(out);
}

} // namespace usrcl::geometric
