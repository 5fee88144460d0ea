// The pictures that travel inside the executable.
#pragma once

#include <span>

namespace assets {

// The program icon, a whole ICO file.
std::span<const unsigned char> programIcon();

// The rest window's background picture, a baseline JPEG.
std::span<const unsigned char> restPicture();

}  // namespace assets
