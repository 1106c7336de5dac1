#pragma once

// Pen, brush and font of a canvas. Each reports a change of any of its settings through
// OnChange, so that a control owning one repaints.

#include <string>

#include "platform/vcl/persistent.h"

// How a pen's colour meets the pixels under it: copy, exclusive-or, inversion of the
// destination, and the rest of the raster operations the suite uses.
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmXor,
    pmNotXor,
    pmMerge,
    pmMask
};
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    void Changed() {
        if (OnChange)
            OnChange(this);
    }
};

class TPen : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    int Width() const { return width_; }
    void SetWidth(int v);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle v);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode v);
    void Assign(const TPen& source);
    void PublishProperties(TPropList& list) override;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
};

class TBrush : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle v);
    void Assign(const TBrush& source);
    void PublishProperties(TPropList& list) override;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

// A font by name, character height and style. Height is in pixels (negative: the height of
// the characters without the internal leading, as the class library meant it); Size is in
// points at 96 pixels per inch. Orientation is the escapement in tenths of a degree,
// counter-clockwise; Width 0 keeps the face's own aspect.
class TFont : public TGraphicsObject {
public:
    static constexpr int PixelsPerInch = 96;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& v);
    int Height() const { return height_; }
    void SetHeight(int v);
    int Size() const;
    void SetSize(int points);
    int Width() const { return width_; }
    void SetWidth(int v);
    int Orientation() const { return orientation_; }
    void SetOrientation(int v);
    unsigned Style() const { return style_; }
    void SetStyle(unsigned v);
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    int Charset() const { return charset_; }
    void SetCharset(int v);
    void Assign(const TFont& source);
    void PublishProperties(TPropList& list) override;

private:
    std::string name_ = "DejaVu Sans";
    int height_ = -11;
    int width_ = 0;
    int orientation_ = 0;
    unsigned style_ = 0;
    TColor color_ = clWindowText;
    int charset_ = 1;
};

// Guards that put a canvas's pen or brush back as they were, on every way out of a scope.
class TPenRecall {
public:
    explicit TPenRecall(TPen& pen) : pen_(pen) { saved_.Assign(pen); }
    ~TPenRecall() { pen_.Assign(saved_); }
    TPenRecall(const TPenRecall&) = delete;
    TPenRecall& operator=(const TPenRecall&) = delete;

private:
    TPen& pen_;
    TPen saved_;
};

class TBrushRecall {
public:
    explicit TBrushRecall(TBrush& brush) : brush_(brush) { saved_.Assign(brush); }
    ~TBrushRecall() { brush_.Assign(saved_); }
    TBrushRecall(const TBrushRecall&) = delete;
    TBrushRecall& operator=(const TBrushRecall&) = delete;

private:
    TBrush& brush_;
    TBrush saved_;
};
