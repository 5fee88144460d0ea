// The pictures that travel inside the executable.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace assets {

// The program icon, a whole ICO file.
std::span<const unsigned char> programIcon();

// The rest window's background picture, a baseline JPEG.
std::span<const unsigned char> restPicture();

// The compiled catalogue (.qm) of a language's texts ("en", "zh_CN");
// empty when there is none.
std::span<const unsigned char> catalogue(std::string_view language);

// The languages that have a catalogue, in the build's order ("en" first).
std::vector<std::string_view> catalogueLanguages();

}  // namespace assets
