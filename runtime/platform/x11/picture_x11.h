// X11: what the server pictures share: a window's pixel layout on the
// server, pixmaps, and sending an image in requests the server takes.
#pragma once

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>

#include "../server_picture.h"

class QWidget;

namespace rt::detail::platform {

// What a window's pixels look like on the server, if QImage's 32-bit
// layout (0xffRRGGBB words, in the server's byte order) can be sent as is.
struct Layout {
    xcb_window_t window = 0;
    uint8_t depth = 0;
    xcb_render_pictformat_t format = 0;
};

// A pixmap of the window's depth, or 0 if the server has no room for it.
xcb_pixmap_t newPixmap(xcb_connection_t* c, const Layout& layout, QSize size);
// Sends a rectangle of the image to the same place in the drawable.
void putRect(xcb_connection_t* c, xcb_drawable_t target, xcb_gcontext_t gc, uint8_t depth, const QImage& image,
             QRect rect);

// The picture stretched into the window as the server exposes it; null if
// the server refused it.
std::unique_ptr<ServerPicture> stretchedPicture(xcb_connection_t* c, QWidget* window, Layout layout,
                                                const QImage& picture);

}  // namespace rt::detail::platform
