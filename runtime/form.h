// Form descriptions: a window's settings, its units in order and their event
// bindings, as plain data. The runtime turns one into a Qt window on load.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "units.h"

namespace rt {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// 0xRRGGBB.
using Rgb = std::uint32_t;

// An event handler: a free function, with or without the event's one integer.
struct Binding {
    int event = 0;
    void (*plain)() = nullptr;
    void (*withArgument)(std::int32_t) = nullptr;

    Binding(int e, void (*f)()) : event(e), plain(f) {}
    Binding(int e, void (*f)(std::int32_t)) : event(e), withArgument(f) {}
};

enum class Border { none = 0, fixed = 2 };
enum class PictureMode { none = 0, stretch = 3 };

struct WindowSettings {
    Rect design{};         // outer rectangle, frame and title bar included
    bool centred = false;  // centred on the primary screen at creation
    bool visible = true;   // shown once the creation events have run
    std::string_view title{};
    Border border = Border::fixed;
    bool controlBox = true;
    bool closeEnabled = true;
    bool maximiseBox = false;
    bool minimiseBox = false;
    bool systemBackground = true;              // the system's button-face colour
    Rgb background = 0x000000;                 // used when systemBackground is off
    std::span<const unsigned char> picture{};  // JPEG bytes, empty for none
    PictureMode pictureMode = PictureMode::none;
    bool escapeCloses = false;
    bool ownTaskbarButton = true;
    bool alwaysOnTop = false;
};

enum class UnitKind { editBox, button, label, timer };
enum class HAlign { left, centre };

struct UnitSettings {
    std::string_view text{};  // edit box text, button or label caption
    bool visible = true;
    bool tabStop = true;
    // Edit boxes.
    bool multiLine = false;
    bool readOnly = false;
    bool staticEdge = false;
    // Labels and edit boxes; an empty family list means the default GUI font.
    std::vector<std::string_view> fontFamilies{};
    int fontPixelSize = 0;
    int fontWeight = 400;
    Rgb textColour = 0x000000;
    Rgb backgroundColour = 0xFFFFFF;
    HAlign align = HAlign::left;
    bool wordWrap = false;
    // Timers: the design interval, and the window a tick loads (0: none),
    // which the runtime builds ahead of each tick.
    int interval = 0;
    WindowId loads = 0;
};

struct UnitDescription {
    std::string_view name{};
    UnitKind kind = UnitKind::timer;
    Rect rect{};  // client coordinates of the window
    UnitSettings settings{};
    std::vector<Binding> bindings{};
};

struct FormDescription {
    WindowId id = 0;
    std::string_view name{};
    WindowSettings window{};
    std::vector<Binding> bindings{};       // the window's own events
    std::vector<UnitDescription> units{};  // units 1, 2, ... in this order
};

}  // namespace rt
