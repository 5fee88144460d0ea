// Reads the images of a Windows icon file (ICO) without an image plug-in.
#pragma once

#include <QImage>

#include <span>
#include <vector>

namespace rt::detail {

struct IconImage {
    QImage image;   // ARGB32
    int bitCount = 0;
};

// Every image that can be read, in directory order; malformed entries are
// skipped, a malformed file gives none.
std::vector<IconImage> readIco(std::span<const unsigned char> bytes);

}  // namespace rt::detail
