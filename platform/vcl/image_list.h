#pragma once

// An image list: small pictures of one size that actions, menus and tool buttons refer to by
// index.

#include <QImage>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/types.h"

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* owner) : TComponent(owner) {}

    int Width = 16;
    int Height = 16;

    int Count() const { return static_cast<int>(images_.size()); }
    // Adds the picture with every pixel of the mask colour made transparent; returns its index.
    int AddMasked(const QImage& image, TColor mask);
    // Removes one picture; the later ones move down by one. Index outside the list: EListError.
    void Delete(int index);
    // The picture at index; an empty image for an index outside the list.
    QImage Image(int index) const;

private:
    std::vector<QImage> images_;
};
