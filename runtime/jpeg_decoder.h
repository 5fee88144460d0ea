// Decodes the baseline JPEG of a window's background picture with libjpeg.
#pragma once

#include <QImage>
#include <span>

namespace rt::detail {

// A null image if the bytes are not a whole decodable JPEG: empty, garbage,
// cut short or of a kind libjpeg cannot read. Never ends the process.
QImage decodeJpeg(std::span<const unsigned char> bytes);

}  // namespace rt::detail
