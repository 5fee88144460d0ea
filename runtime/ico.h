// Reads the images of a Windows icon file (ICO) without an image plug-in.
#pragma once

#include <QIcon>
#include <QImage>
#include <span>
#include <vector>

namespace rt::detail {

struct IconImage {
    QImage image;  // ARGB32
    int bitCount = 0;
};

// Every image that can be read, in directory order; malformed entries are
// skipped, a malformed file gives none.
std::vector<IconImage> readIco(std::span<const unsigned char> bytes);

// An icon of the file's 32-bit images, which have alpha (never the 8-bit
// ones); with a width, only the images of that width where there are any.
QIcon alphaIcon(std::span<const unsigned char> bytes, int width = 0);

}  // namespace rt::detail
