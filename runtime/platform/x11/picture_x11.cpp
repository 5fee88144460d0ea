// X11: pictures kept by the X server. The break's picture is sent once, at
// its own size, and XRender stretches it into the window as it is exposed
// (picture_stretch_x11.cpp); the labels' small images are their windows'
// backgrounds, which the server paints itself. Here: what a window's pixels
// look like on the server, sending images, and the labels' backgrounds.
#include "picture_x11.h"

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "xcb_requests.h"

namespace rt::detail::platform {

// A pixmap of the window's depth, or 0 if the server has no room for it.
xcb_pixmap_t newPixmap(xcb_connection_t* c, const Layout& layout, QSize size) {
    // Positions go out as signed 16-bit numbers in putRect, so a side longer than 32767 pixels
    // could not be addressed. The caller sees the same 0 as for a server out of room.
    if (size.isEmpty() || size.width() > 0x7FFF || size.height() > 0x7FFF) return 0;
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    // Waits for the server's verdict, a round trip, so that a refusal is known before anything is
    // drawn into the pixmap or attached to a window.
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_create_pixmap_checked(c, layout.depth, pixmap, layout.window, static_cast<uint16_t>(size.width()),
                                     static_cast<uint16_t>(size.height())));
    if (error) {
        std::free(error);
        return 0;
    }
    return pixmap;
}

// Sends a rectangle of the image to the same place in the drawable, in
// requests no longer than the server takes. Whole rows go straight from the
// image; a narrow rectangle (a digit's place) is packed first.
void putRect(xcb_connection_t* c, xcb_drawable_t target, xcb_gcontext_t gc, uint8_t depth, const QImage& image,
             QRect rect) {
    // Whole rows can go straight from the image only because sendable() demands rows of exactly
    // width * 4 bytes: the next row then starts where the last one ends.
    const bool wholeRows = rect.left() == 0 && rect.width() == image.width();
    const std::size_t rowBytes = static_cast<std::size_t>(rect.width()) * 4;
    // The server's limit counts units of 4 bytes; 64 bytes are set aside for the request's header.
    // With a limit of 65535 units, 262076 bytes remain, so a 1920 pixel row of 7680 bytes goes 34
    // rows at a time. The rectangle must not be empty, as rowBytes is a divisor below; update()
    // returns earlier on an empty one.
    const std::size_t maxBytes = std::size_t{xcb_get_maximum_request_length(c)} * 4 - 64;
    const int rowsPerRequest = std::max(1, static_cast<int>(maxBytes / rowBytes));
    std::vector<uint8_t> packed;
    for (int row = rect.top(); row <= rect.bottom(); row += rowsPerRequest) {
        // bottom() is the last row itself, hence the + 1: with top 10 and height 5 it is 14, and
        // 15 - 10 gives the 5 rows left.
        const int rows = std::min(rowsPerRequest, rect.bottom() + 1 - row);
        const uint8_t* data = image.constScanLine(row);
        if (!wholeRows) {
            packed.resize(rowBytes * static_cast<std::size_t>(rows));
            for (int y = 0; y < rows; ++y)
                std::memcpy(packed.data() + rowBytes * static_cast<std::size_t>(y),
                            image.constScanLine(row + y) + static_cast<std::size_t>(rect.left()) * 4, rowBytes);
            // The buffer can be filled again for the next request: xcb has copied or written the
            // data by the time xcb_put_image returns.
            data = packed.data();
        }
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, target, gc, static_cast<uint16_t>(rect.width()),
                      static_cast<uint16_t>(rows), static_cast<int16_t>(rect.left()), static_cast<int16_t>(row), 0,
                      depth, static_cast<uint32_t>(rowBytes * static_cast<std::size_t>(rows)), data);
    }
}

namespace {

// XRender 0.10 or later: picture transforms, filters and padded edges.
bool hasRender(xcb_connection_t* c) {
    // Asked once per process; later calls get the first answer. The extension data belongs to xcb
    // and is not freed, while the version reply is ours to free. A version of 0.9 or a missing
    // reply counts as no XRender.
    static const bool present = [c] {
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_render_id);
        if (!ext || !ext->present) return false;
        auto* reply = xcb_render_query_version_reply(c, xcb_render_query_version(c, 0, 11), nullptr);
        const bool recent = reply && (reply->major_version > 0 || reply->minor_version >= 10);
        std::free(reply);
        return recent;
    }();
    return present;
}

// Walks screens, depths and visuals until the visual turns up; a set `found` also ends the two
// outer loops. Empty if there is no reply or the visual is not listed.
std::optional<xcb_render_pictformat_t> askFormatOfVisual(xcb_connection_t* c, xcb_visualid_t visual) {
    auto* reply = xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr);
    if (!reply) return std::nullopt;
    std::optional<xcb_render_pictformat_t> found;
    for (auto s = xcb_render_query_pict_formats_screens_iterator(reply); s.rem && !found;
         xcb_render_pictscreen_next(&s))
        for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem && !found; xcb_render_pictdepth_next(&d))
            for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem; xcb_render_pictvisual_next(&v))
                if (v.data->visual == visual) {
                    found = v.data->format;
                    break;
                }
    std::free(reply);
    return found;
}

// The server's formats do not change while the connection lasts: asked
// once per visual (a round trip with a long reply, on the way to a break
// asked for now).
std::optional<xcb_render_pictformat_t> formatOfVisual(xcb_connection_t* c, xcb_visualid_t visual) {
    struct Known {
        xcb_connection_t* c;
        xcb_visualid_t visual;
        std::optional<xcb_render_pictformat_t> format;
    };
    static std::vector<Known> known;
    // Visual ids mean something only to the server that gave them, so entries of any other
    // connection are dropped before the search.
    std::erase_if(known, [c](const Known& k) { return k.c != c; });
    for (const Known& k : known)
        if (k.visual == visual) return k.format;
    // An empty answer is kept too, so a visual without a format is not asked about again.
    known.push_back({c, visual, askFormatOfVisual(c, visual)});
    return known.back().format;
}

// Whether a 32-bit pixel of a QImage (0xffRRGGBB) is already what the server stores for this
// visual, so that putRect can send the bytes without converting them. Byte order, pixel size and
// colour masks must all agree; a visual with red in the low byte, mask 0xFF, is turned down.
bool sendsQImageWords(xcb_connection_t* c, xcb_visualid_t visual, uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    constexpr auto ourOrder = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != ourOrder || (depth != 24 && depth != 32)) return false;
    // Depth 24 does not settle the size of a pixel: a server may pack it into 3 bytes, and rows of
    // width * 4 bytes would then be misread.
    bool wordPixels = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) wordPixels = f.data->bits_per_pixel == 32;
    if (!wordPixels) return false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
    return false;
}

std::optional<Layout> layoutOf(xcb_connection_t* c, QWidget* widget) {
    const auto window = static_cast<xcb_window_t>(widget->winId());
    // Both requests go out before either reply is read, so the two cost one round trip. A reply is
    // null if its request failed, and the layout then stays empty.
    auto attributes = xcb_get_window_attributes(c, window);
    auto geometry = xcb_get_geometry(c, window);
    auto* a = xcb_get_window_attributes_reply(c, attributes, nullptr);
    auto* g = xcb_get_geometry_reply(c, geometry, nullptr);
    std::optional<Layout> layout;
    if (a && g && sendsQImageWords(c, a->visual, g->depth))
        if (auto format = formatOfVisual(c, a->visual)) layout = Layout{window, g->depth, *format};
    std::free(a);
    std::free(g);
    return layout;
}

// What putRect relies on: 4 bytes per pixel, no padding between rows, and sides that fit signed
// 16-bit positions.
bool sendable(const QImage& image) {
    return image.format() == QImage::Format_RGB32 && image.bytesPerLine() == image.width() * 4 &&
           image.width() <= 0x7FFF && image.height() <= 0x7FFF;
}

// The pixmap must have the window's depth, or the server refuses it as a background; newPixmap
// takes the depth from the same Layout. The zero width and height below mean as far as the
// window's edges.
void setBackground(xcb_connection_t* c, xcb_window_t window, xcb_pixmap_t pixmap) {
    const uint32_t value = pixmap;
    xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXMAP, &value);
    // Repaints a mapped window from its new background; nothing if unmapped.
    xcb_clear_area(c, 0, window, 0, 0, 0, 0);
}

// A label's image as its window's background: update() draws into the pixmap, then has the server
// repaint the window from it. Owns the pixmap and the graphics context.
class XImageBackground final : public ServerImage {
public:
    XImageBackground(xcb_connection_t* c, Layout layout, xcb_pixmap_t pixmap, QSize size)
        : m_c(c), m_layout(layout), m_pixmap(pixmap), m_size(size) {
        m_gc = xcb_generate_id(c);
        xcb_create_gc(c, m_gc, pixmap, 0, nullptr);
    }

    ~XImageBackground() override {
        // On another connection, or none, these ids are no longer ours to free. Freeing a pixmap
        // that is still a window's background is allowed: the server keeps its storage while the
        // window refers to it.
        if (x11::connection() != m_c) return;
        xcb_free_gc(m_c, m_gc);
        xcb_free_pixmap(m_c, m_pixmap);
        xcb_flush(m_c);
    }

    bool update(const QImage& image, QRect changed) override {
        if (image.size() != m_size || !sendable(image)) return false;
        // Clipped to the image, so putRect reads no pixels outside it: in an image 100 wide, a
        // change at x 90 of width 30 becomes 10 wide.
        changed &= QRect(QPoint(0, 0), m_size);
        if (changed.isEmpty()) return true;
        putRect(m_c, m_pixmap, m_gc, m_layout.depth, image, changed);
        // Attached only after pixels were sent, since a new pixmap's contents are undefined. The
        // first call should therefore cover the whole image. Later calls clear just the changed
        // part, which the server repaints from the background.
        if (!m_attached) {
            setBackground(m_c, m_layout.window, m_pixmap);
            m_attached = true;
        } else {
            xcb_clear_area(m_c, 0, m_layout.window, static_cast<int16_t>(changed.left()),
                           static_cast<int16_t>(changed.top()), static_cast<uint16_t>(changed.width()),
                           static_cast<uint16_t>(changed.height()));
        }
        xcb_flush(m_c);
        return true;
    }

private:
    xcb_connection_t* m_c;
    Layout m_layout;
    xcb_pixmap_t m_pixmap;
    QSize m_size;
    xcb_gcontext_t m_gc = 0;
    bool m_attached = false;
};

}  // namespace

// Also asks for XRender, which uploadPicture needs but makeServerImage does without.
bool serverBackgrounds() {
    xcb_connection_t* c = x11::connection();
    return c && hasRender(c);
}

std::unique_ptr<ServerPicture> uploadPicture(QWidget* window, const QImage& picture) {
    xcb_connection_t* c = x11::connection();
    // Checks that need no question about the window come first; null tells the caller that the
    // server cannot hold or show this picture.
    if (!c || !hasRender(c) || !sendable(picture) || picture.isNull()) return nullptr;
    const std::optional<Layout> layout = layoutOf(c, window);
    if (!layout) return nullptr;
    return stretchedPicture(c, window, *layout, picture);
}

std::unique_ptr<ServerImage> makeServerImage(QWidget* child, QSize devicePixels) {
    xcb_connection_t* c = x11::connection();
    if (!c) return nullptr;
    const std::optional<Layout> layout = layoutOf(c, child);
    if (!layout) return nullptr;
    // Made last, so the earlier returns have nothing to free; from here the XImageBackground owns
    // it. Nothing is shown until its first update(), which must bring an image of exactly this
    // size.
    const xcb_pixmap_t pixmap = newPixmap(c, *layout, devicePixels);
    if (!pixmap) return nullptr;
    return std::make_unique<XImageBackground>(c, *layout, pixmap, devicePixels);
}

}  // namespace rt::detail::platform
