// Pictures and small images kept by the display server: the server
// stretches the one and repaints the others itself, so a window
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

// A picture uploaded once to the server at its own size; the server
// stretches it (bilinear) into the window wherever the window is painted.
class ServerPicture {
public:
    virtual ~ServerPicture() = default;
    // Fits the picture to the window's size in device pixels and paints the
    // window again if it is shown; the same size again changes nothing.
    // False if the server refused: the window is left as it was. From then
    // on the window's exposed parts are painted as the server exposes them.
    virtual bool stretchTo(QSize devicePixels) = 0;
    // The window is about to be shown, or was hidden: what paints its
    // exposes runs only in between.
    virtual void shown(bool) {}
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
