/*
 * Turns the bytes of an ICO file into Qt images and, from those, an icon. The directory is walked
 * entry by entry; each entry's data goes either to Qt's PNG reader or to the bitmap reader here,
 * and a null image from either drops that entry alone. The icon is then built from the entries
 * whose directory bit count is 32, narrowed to one width where that width exists.
 */
#include "ico.h"

#include <QPixmap>
#include <algorithm>
#include <cstdint>

namespace rt::detail {
namespace {

std::uint32_t le16(std::span<const unsigned char> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t le32(std::span<const unsigned char> b, std::size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

// A BITMAPINFOHEADER image: the colour image bottom-up, then the 1-bit mask.
QImage readDib(std::span<const unsigned char> dib, int width, int height) {
    if (dib.size() < 40 || le32(dib, 0) < 40) return {};
    const std::size_t headerSize = le32(dib, 0);
    const int bits = static_cast<int>(le16(dib, 14));
    // The stored height counts the colour image and the mask together: a 32 x 32 icon says 64.
    if (static_cast<int>(le32(dib, 4)) != width || static_cast<int>(le32(dib, 8)) != 2 * height) return {};
    if (bits != 32 && bits != 8) return {};
    const std::size_t paletteSize = bits == 8 ? 256 * 4 : 0;
    // Rows are padded to whole 4-byte units: 18 pixels at 8 bits take 20 bytes, and their mask row
    // takes 4.
    const std::size_t colourStride = ((width * bits + 31) / 32) * 4;
    const std::size_t maskStride = ((width + 31) / 32) * 4;
    const std::size_t colourAt = headerSize + paletteSize;
    const std::size_t maskAt = colourAt + colourStride * height;
    // The mask must be present even at 32 bits, where transparency comes from the alpha byte and
    // the mask is not read.
    if (dib.size() < maskAt + maskStride * height) return {};

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = colourAt + colourStride * (height - 1 - y);
        const std::size_t maskRow = maskAt + maskStride * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits == 32) {
                const std::size_t p = row + 4 * x;
                out[x] = qRgba(dib[p + 2], dib[p + 1], dib[p], dib[p + 3]);
            } else {
                const std::size_t p = headerSize + 4 * dib[row + x];
                // The leftmost pixel is the highest bit: x = 10 is bit 5 of the row's second byte.
                const bool transparent = (dib[maskRow + x / 8] >> (7 - x % 8)) & 1;
                out[x] = transparent ? qRgba(0, 0, 0, 0) : qRgb(dib[p + 2], dib[p + 1], dib[p]);
            }
        }
    }
    return image;
}

}  // namespace

std::vector<IconImage> readIco(std::span<const unsigned char> bytes) {
    std::vector<IconImage> images;
    if (bytes.size() < 6 || le16(bytes, 0) != 0 || le16(bytes, 2) != 1) return images;
    const std::size_t count = le16(bytes, 4);
    if (bytes.size() < 6 + 16 * count) return images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = 6 + 16 * i;
        // The size is one byte, so 256 is stored as 0.
        const int width = bytes[e] ? bytes[e] : 256;
        const int height = bytes[e + 1] ? bytes[e + 1] : 256;
        const std::size_t size = le32(bytes, e + 8);
        const std::size_t offset = le32(bytes, e + 12);
        // Testing the offset first keeps the subtraction from wrapping below zero.
        if (offset > bytes.size() || size > bytes.size() - offset) continue;
        const auto data = bytes.subspan(offset, size);
        QImage image;
        if (size >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G')
            image = QImage::fromData(data.data(), static_cast<int>(size), "PNG").convertToFormat(QImage::Format_ARGB32);
        else
            image = readDib(data, width, height);
        if (!image.isNull()) images.push_back({image, static_cast<int>(le16(bytes, e + 6))});
    }
    return images;
}

QIcon alphaIcon(std::span<const unsigned char> bytes, int width) {
    std::vector<IconImage> images = readIco(bytes);
    std::erase_if(images, [](const IconImage& entry) { return entry.bitCount != 32; });
    // The default width of 0 matches no image, so all the 32-bit ones are kept.
    const bool haveWidth = std::any_of(images.begin(), images.end(),
                                       [width](const IconImage& entry) { return entry.image.width() == width; });
    QIcon icon;
    for (const IconImage& entry : images)
        if (!haveWidth || entry.image.width() == width) icon.addPixmap(QPixmap::fromImage(entry.image));
    return icon;
}

}  // namespace rt::detail
