// X11: the Expose painter's thread. It sleeps in poll() on its connection
// and a wake-up counter, and is woken only by Expose events of the window
// it paints (the only events it selects) and by its owner.
#include "expose_painter.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace rt::detail::platform {

struct ExposePainter::Shared {
    xcb_connection_t* c = nullptr;
    int wake = -1;
    std::atomic<bool> quit{false};
    std::mutex mutex;  // guards what is painted
    xcb_window_t window = 0;
    xcb_render_picture_t source = 0;
    xcb_render_picture_t target = 0;
    QSize size;
    std::thread thread;

    // Whether the event exposes the window painted.
    bool exposes(const xcb_generic_event_t* event) {
        if ((event->response_type & 0x7F) != XCB_EXPOSE) return false;
        std::lock_guard lock(mutex);
        return reinterpret_cast<const xcb_expose_event_t*>(event)->window == window;
    }

    // The whole window, once for all the exposes read together: a map
    // exposes it in several rectangles, and XWayland under a compositor by
    // a sliver only. Children clip it.
    void paintWindow() {
        std::lock_guard lock(mutex);
        if (!target || size.isEmpty()) return;
        xcb_render_composite(c, XCB_RENDER_PICT_OP_SRC, source, XCB_NONE, target, 0, 0, 0, 0, 0, 0,
                             static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height()));
        xcb_flush(c);
    }

    void run() {
        pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {wake, POLLIN, 0}};
        while (!quit.load()) {
            // Errors of requests whose pictures were freed meanwhile come
            // here too, and are dropped.
            bool exposed = false;
            while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
                exposed = exposes(event) || exposed;
                std::free(event);
            }
            if (exposed) paintWindow();
            if (xcb_connection_has_error(c)) return;
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents & POLLIN) {
                eventfd_t ignored;
                eventfd_read(wake, &ignored);
            }
        }
    }

    void wakeUp() const { eventfd_write(wake, 1); }
};

std::unique_ptr<ExposePainter> ExposePainter::open() {
    auto shared = std::make_unique<Shared>();
    shared->c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(shared->c)) {
        xcb_disconnect(shared->c);
        return nullptr;
    }
    shared->wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (shared->wake < 0) {
        xcb_disconnect(shared->c);
        return nullptr;
    }
    return std::unique_ptr<ExposePainter>(new ExposePainter(std::move(shared)));
}

ExposePainter::ExposePainter(std::unique_ptr<Shared> shared) : m_shared(std::move(shared)) {}

ExposePainter::~ExposePainter() {
    pause();
    xcb_disconnect(m_shared->c);
    ::close(m_shared->wake);
}

bool ExposePainter::paint(xcb_window_t window, xcb_render_picture_t source, xcb_render_picture_t target, QSize size) {
    Shared& s = *m_shared;
    {
        std::lock_guard lock(s.mutex);
        s.window = window;
        s.source = source;
        s.target = target;
        s.size = size;
    }
    const uint32_t mask = XCB_EVENT_MASK_EXPOSURE;
    xcb_generic_error_t* error =
        xcb_request_check(s.c, xcb_change_window_attributes_checked(s.c, window, XCB_CW_EVENT_MASK, &mask));
    // The check may have read events into the connection's queue: the
    // thread looks at it again.
    s.wakeUp();
    if (!error) return true;
    std::free(error);
    stop();
    return false;
}

void ExposePainter::resume() {
    Shared* s = m_shared.get();
    if (s->thread.joinable()) return;
    s->quit = false;
    s->thread = std::thread([s] { s->run(); });
}

void ExposePainter::pause() {
    Shared& s = *m_shared;
    if (!s.thread.joinable()) return;
    s.quit = true;
    s.wakeUp();
    s.thread.join();
}

void ExposePainter::stop() {
    std::lock_guard lock(m_shared->mutex);
    m_shared->target = 0;
    m_shared->window = 0;
}

}  // namespace rt::detail::platform
