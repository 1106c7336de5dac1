#include "platform/vcl/graphics.h"

#include <cmath>

void TPen::SetColor(TColor v) {
    if (SetIfChanged(color_, v))
        Changed();
}
void TPen::SetWidth(int v) {
    if (SetIfChanged(width_, v < 1 ? 1 : v))
        Changed();
}
void TPen::SetStyle(TPenStyle v) {
    if (SetIfChanged(style_, v))
        Changed();
}
void TPen::SetMode(TPenMode v) {
    if (SetIfChanged(mode_, v))
        Changed();
}
void TPen::Assign(const TPen& s) {
    color_ = s.color_;
    width_ = s.width_;
    style_ = s.style_;
    mode_ = s.mode_;
    Changed();
}
void TPen::PublishProperties(TPropList& list) {
    list.AddInteger(
        "Color", [this] { return color_; },
        [this](long long v) { SetColor(static_cast<TColor>(v)); });
    list.AddInteger(
        "Width", [this] { return width_; }, [this](long long v) { SetWidth(static_cast<int>(v)); });
}

void TBrush::SetColor(TColor v) {
    if (SetIfChanged(color_, v))
        Changed();
}
void TBrush::SetStyle(TBrushStyle v) {
    if (SetIfChanged(style_, v))
        Changed();
}
void TBrush::Assign(const TBrush& s) {
    color_ = s.color_;
    style_ = s.style_;
    Changed();
}
void TBrush::PublishProperties(TPropList& list) {
    list.AddInteger(
        "Color", [this] { return color_; },
        [this](long long v) { SetColor(static_cast<TColor>(v)); });
}

void TFont::SetName(const std::string& v) {
    if (SetIfChanged(name_, v))
        Changed();
}
void TFont::SetHeight(int v) {
    if (SetIfChanged(height_, v))
        Changed();
}
int TFont::Size() const {
    return -static_cast<int>(std::lround(height_ * 72.0 / PixelsPerInch));
}
void TFont::SetSize(int points) {
    SetHeight(-static_cast<int>(std::lround(points * static_cast<double>(PixelsPerInch) / 72.0)));
}
void TFont::SetWidth(int v) {
    if (SetIfChanged(width_, v))
        Changed();
}
void TFont::SetOrientation(int v) {
    if (SetIfChanged(orientation_, v))
        Changed();
}
void TFont::SetStyle(unsigned v) {
    if (SetIfChanged(style_, v))
        Changed();
}
void TFont::SetColor(TColor v) {
    if (SetIfChanged(color_, v))
        Changed();
}
void TFont::SetCharset(int v) {
    if (SetIfChanged(charset_, v))
        Changed();
}
void TFont::Assign(const TFont& s) {
    name_ = s.name_;
    height_ = s.height_;
    width_ = s.width_;
    orientation_ = s.orientation_;
    style_ = s.style_;
    color_ = s.color_;
    charset_ = s.charset_;
    Changed();
}
void TFont::PublishProperties(TPropList& list) {
    list.AddInteger(
        "Charset", [this] { return charset_; },
        [this](long long v) { SetCharset(static_cast<int>(v)); });
    list.AddInteger(
        "Color", [this] { return color_; },
        [this](long long v) { SetColor(static_cast<TColor>(v)); });
    list.AddInteger(
        "Height", [this] { return height_; },
        [this](long long v) { SetHeight(static_cast<int>(v)); });
    list.AddString(
        "Name", [this] { return name_; }, [this](const std::string& v) { SetName(v); });
    list.AddInteger(
        "Size", [this] { return Size(); }, [this](long long v) { SetSize(static_cast<int>(v)); });
}
