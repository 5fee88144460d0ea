// X11: paints a window from the X server's Expose events on a connection
// and a thread of its own, so that a newly mapped break is drawn as soon as
// the server shows it, whatever the program's main thread is doing then
// (at the hour it is still busy with the handlers' requests).
#pragma once

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <QSize>
#include <memory>

namespace rt::detail::platform {

class ExposePainter {
public:
    // Null where no second connection to the display can be had. The
    // thread starts with resume().
    static std::unique_ptr<ExposePainter> open();
    ~ExposePainter();
    ExposePainter(const ExposePainter&) = delete;
    ExposePainter& operator=(const ExposePainter&) = delete;

    // From now on every Expose of the window composites the source picture
    // into the window's picture over the whole `size`. False if the server
    // does not know the window on this connection (another display): the
    // caller paints on its own then.
    bool paint(xcb_window_t window, xcb_render_picture_t source, xcb_render_picture_t target, QSize size);
    // Stops painting, before the pictures are freed.
    void stop();
    // The thread runs only while the window is shown: a window built ahead
    // of its break, or hidden, has none.
    void resume();
    void pause();

private:
    struct Shared;
    explicit ExposePainter(std::unique_ptr<Shared> shared);
    std::unique_ptr<Shared> m_shared;
};

}  // namespace rt::detail::platform
