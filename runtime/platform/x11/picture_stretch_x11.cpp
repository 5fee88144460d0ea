// X11: the break's picture on the X server at its own size, sent once for
// every window that shows it, and stretched by XRender (bilinear, edges
// padded) straight into each window as the server exposes it: no
// screen-sized copy, in this process or on the server.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <vector>

#include "expose_painter.h"
#include "picture_x11.h"
#include "xcb_requests.h"

namespace rt::detail::platform {
namespace {

// A picture's pixels on the server, sent once however many windows show it
// (the break's window and the covers over the other monitors), and freed
// with the last of them.
struct SentPicture {
    xcb_connection_t* c;
    qint64 key;
    uint8_t depth;
    xcb_pixmap_t pixmap;

    ~SentPicture() {
        if (x11::connection() != c) return;
        xcb_free_pixmap(c, pixmap);
        xcb_flush(c);
    }
};

std::shared_ptr<SentPicture> send(xcb_connection_t* c, const Layout& layout, const QImage& picture) {
    static std::vector<std::weak_ptr<SentPicture>> sent;
    std::erase_if(sent, [](const auto& p) { return p.expired(); });
    for (const auto& weak : sent)
        if (auto p = weak.lock(); p->c == c && p->key == picture.cacheKey() && p->depth == layout.depth) return p;
    const xcb_pixmap_t pixmap = newPixmap(c, layout, picture.size());
    if (!pixmap) return nullptr;
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    putRect(c, pixmap, gc, layout.depth, picture, picture.rect());
    xcb_free_gc(c, gc);
    // Made in place: a copy would free the pixmap as it goes.
    std::shared_ptr<SentPicture> p(new SentPicture{c, picture.cacheKey(), layout.depth, pixmap});
    sent.push_back(p);
    return p;
}

// Paints the window from the X server's Expose events themselves, as they
// are read, without waiting for Qt's paint events (which come later, and
// twice for the first map: two whole stretches at 4K).
class XRenderPicture final : public ServerPicture, public QAbstractNativeEventFilter {
public:
    XRenderPicture(xcb_connection_t* c, QWidget* window, Layout layout, QSize size)
        : m_c(c), m_widget(window), m_layout(layout), m_size(size) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool upload(const QImage& picture) {
        m_sent = send(m_c, m_layout, picture);
        if (!m_sent) return false;
        // A picture of its own on the shared pixels: the transform is this
        // window's.
        m_picture = xcb_generate_id(m_c);
        const uint32_t repeat = XCB_RENDER_REPEAT_PAD;
        xcb_render_create_picture(m_c, m_picture, m_sent->pixmap, m_layout.format, XCB_RENDER_CP_REPEAT, &repeat);
        static const char bilinear[] = "bilinear";
        xcb_render_set_picture_filter(m_c, m_picture, sizeof bilinear - 1, bilinear, 0, nullptr);
        // The window's picture is made now, so a refusal leaves the window
        // with Qt's painting before it is ever shown.
        return bindWindow();
    }

    ~XRenderPicture() override {
        m_painter.reset();
        if (auto* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
        if (x11::connection() != m_c) return;
        if (m_target) xcb_render_free_picture(m_c, m_target);
        if (m_picture) xcb_render_free_picture(m_c, m_picture);
        xcb_flush(m_c);
    }

    bool stretchTo(QSize target) override {
        // Qt makes a new native window when some flags change: the picture
        // is drawn into the new one.
        if (!bindWindow()) return false;
        if (target == m_stretched || target.isEmpty()) return true;
        // The transform maps the window's pixels onto the picture's.
        auto fixed = [](double v) { return static_cast<xcb_render_fixed_t>(v * 65536.0 + 0.5); };
        const xcb_render_transform_t scale{fixed(double(m_size.width()) / target.width()),
                                           0,
                                           0,
                                           0,
                                           fixed(double(m_size.height()) / target.height()),
                                           0,
                                           0,
                                           0,
                                           fixed(1.0)};
        xcb_render_set_picture_transform(m_c, m_picture, scale);
        m_stretched = target;
        paintOnExposes();
        // A mapped window gets the new stretch at once; an unmapped one
        // draws nothing here and is painted when it is exposed.
        composite(QRect(QPoint(0, 0), target));
        xcb_flush(m_c);
        return true;
    }

    void shown(bool shown) override {
        m_shown = shown;
        if (!m_painter) return;
        if (shown)
            m_painter->resume();
        else
            m_painter->pause();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_EXPOSE) return false;
        const auto* expose = static_cast<const xcb_expose_event_t*>(message);
        if (expose->window != m_layout.window || !m_target || m_painter) return false;
        // The whole window, whatever the rectangle: Qt takes the rest of a
        // series of exposes off its queue as it handles the first, so the
        // filter sees only the first; and XWayland under a compositor
        // exposes a newly mapped window by a sliver only, leaving the rest of
        // its pixmap black. The children clip the drawing.
        composite(QRect(QPoint(0, 0), m_stretched));
        xcb_flush(m_c);
        return false;
    }

private:
    // The painter's thread draws the window as the server exposes it; where
    // it cannot be had, this filter does, on the main thread.
    void paintOnExposes() {
        if (!m_painterTried) {
            m_painterTried = true;
            m_painter = ExposePainter::open();
        }
        if (!m_painter) return;
        // The pictures are made on this connection: the server has them
        // before the painter's connection names them.
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        if (!m_painter->paint(m_layout.window, m_picture, m_target, m_stretched))
            m_painter.reset();
        else if (m_shown)
            m_painter->resume();
    }

    void composite(QRect area) {
        if (!bindWindow() || m_stretched.isEmpty()) return;
        area &= QRect(QPoint(0, 0), m_stretched);
        if (area.isEmpty()) return;
        const auto x = static_cast<int16_t>(area.left());
        const auto y = static_cast<int16_t>(area.top());
        xcb_render_composite(m_c, XCB_RENDER_PICT_OP_SRC, m_picture, XCB_NONE, m_target, x, y, 0, 0, x, y,
                             static_cast<uint16_t>(area.width()), static_cast<uint16_t>(area.height()));
    }

    // The window's own picture, for the native window the widget has now.
    // Its background becomes none: the server leaves an exposed part as it
    // was until the picture is composited there, instead of clearing it to
    // a colour first.
    bool bindWindow() {
        const auto window = static_cast<xcb_window_t>(m_widget->winId());
        if (m_target && window == m_layout.window) return true;
        if (m_target) xcb_render_free_picture(m_c, m_target);
        m_layout.window = window;
        m_stretched = QSize();
        m_target = xcb_generate_id(m_c);
        xcb_generic_error_t* error = xcb_request_check(
            m_c, xcb_render_create_picture_checked(m_c, m_target, window, m_layout.format, 0, nullptr));
        if (error) {
            std::free(error);
            m_target = 0;
            return false;
        }
        const uint32_t none = XCB_BACK_PIXMAP_NONE;
        xcb_change_window_attributes(m_c, window, XCB_CW_BACK_PIXMAP, &none);
        return true;
    }

    xcb_connection_t* m_c;
    QWidget* m_widget;
    Layout m_layout;
    QSize m_size;
    QSize m_stretched;
    std::shared_ptr<SentPicture> m_sent;
    xcb_render_picture_t m_picture = 0;
    xcb_render_picture_t m_target = 0;
    std::unique_ptr<ExposePainter> m_painter;
    bool m_painterTried = false;
    bool m_shown = false;
};

}  // namespace

std::unique_ptr<ServerPicture> stretchedPicture(xcb_connection_t* c, QWidget* window, Layout layout,
                                                const QImage& picture) {
    auto result = std::make_unique<XRenderPicture>(c, window, layout, picture.size());
    if (!result->upload(picture)) return nullptr;
    return result;
}

}  // namespace rt::detail::platform
