// Pictures and small images kept by the display server as window
// backgrounds: the server stretches and repaints them itself, so a window
// that covers the screen needs no screen-sized buffer in this process.
// Where the window system cannot do this (no XRender, not X11), every call
// here fails and the window is painted by Qt as any other.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>

class QWidget;

namespace rt::detail::platform {

// A picture uploaded once to the server, stretched there (bilinear) into a
// window's background.
class ServerPicture {
public:
    virtual ~ServerPicture() = default;
    // Makes the window's background the picture stretched to a size in
    // device pixels; the same size again changes nothing. False if the
    // server refused (out of memory): the background is left as it was.
    virtual bool stretchTo(QSize devicePixels) = 0;
};

// An image the size of a native child window, kept as its background.
class ServerImage {
public:
    virtual ~ServerImage() = default;
    // Sends the part of the image that changed and has the server repaint
    // it there; the image has the size given when this was made.
    virtual bool update(const QImage& image, QRect changed) = 0;
};

// Whether windows can get server-drawn backgrounds here at all.
bool serverBackgrounds();

// Null where the server cannot take the picture. The window gets its
// native handle if it has none yet.
std::unique_ptr<ServerPicture> uploadPicture(QWidget* window, const QImage& picture);
std::unique_ptr<ServerImage> makeServerImage(QWidget* child, QSize devicePixels);

}  // namespace rt::detail::platform
