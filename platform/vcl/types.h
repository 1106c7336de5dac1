#pragma once

// Small value types of the class library: colours, pixel points and rectangles, shift states
// and the event signatures the components use.

#include <cstdint>
#include <functional>
#include <string>

class TObject {
public:
    virtual ~TObject() = default;
};

// A colour as document and settings files store it: 0x00BBGGRR. Values with the high byte set name
// system colours; only the few the suite uses are known here.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
constexpr TColor clInfoBk = static_cast<TColor>(0xFF000018);
constexpr TColor clBtnShadow = static_cast<TColor>(0xFF000010);
constexpr TColor clGrayText = static_cast<TColor>(0xFF000011);
constexpr TColor clBtnText = static_cast<TColor>(0xFF000012);
constexpr TColor clBtnHighlight = static_cast<TColor>(0xFF000014);
constexpr TColor clActiveCaption = static_cast<TColor>(0xFF000002);
constexpr TColor clCaptionText = static_cast<TColor>(0xFF000009);
constexpr TColor clNone = 0x1FFFFFFF;

// The 0x00RRGGBB value of a colour, system colours resolved to fixed values.
std::uint32_t ColorToRGB32(TColor color);
constexpr TColor RGB(int r, int g, int b) {
    return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16;
}

struct TPoint {
    int X = 0;
    int Y = 0;
    TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}
    bool operator==(const TPoint& o) const { return X == o.X && Y == o.Y; }
    bool operator!=(const TPoint& o) const { return !(*this == o); }
};

// Left, Top, Right, Bottom; Right and Bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    TRect() = default;
    constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
    constexpr TRect(const TPoint& a, const TPoint& b) : TRect(a.X, a.Y, b.X, b.Y) {}
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    // The centre in integer arithmetic, truncated toward zero.
    TPoint CenterPoint() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
    bool Contains(const TPoint& p) const {
        return Left <= p.X && p.X < Right && Top <= p.Y && p.Y < Bottom;
    }
    // The same rectangle with Left <= Right and Top <= Bottom.
    TRect Normalized() const;
    bool operator==(const TRect& o) const {
        return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
    }
    bool operator!=(const TRect& o) const { return !(*this == o); }
};

inline TRect Rect(int l, int t, int r, int b) {
    return {l, t, r, b};
}

// The class library's shift state: keys and mouse buttons held during an input event.
enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};

class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShiftFlag> flags) {
        for (auto f : flags)
            bits_ |= f;
    }
    static constexpr TShiftState FromBits(unsigned bits) {
        TShiftState s;
        s.bits_ = bits;
        return s;
    }
    constexpr bool Contains(TShiftFlag f) const { return (bits_ & f) != 0; }
    constexpr unsigned Bits() const { return bits_; }
    constexpr bool operator==(const TShiftState& o) const { return bits_ == o.bits_; }
    constexpr bool operator!=(const TShiftState& o) const { return bits_ != o.bits_; }
    TShiftState& operator<<(TShiftFlag f) {
        bits_ |= f;
        return *this;
    }

private:
    unsigned bits_ = 0;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };

// Stores value when it differs from field (exact comparison, doubles included) and tells
// whether it did: setters report a change only then.
template <typename T> bool SetIfChanged(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
