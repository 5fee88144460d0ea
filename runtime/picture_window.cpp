// The picture window: its picture stretched by the display server into the
// window as it is exposed, or painted by Qt in strips of rows.
#include "picture_window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

namespace rt::detail {

PictureWindow::PictureWindow(Qt::WindowFlags flags, std::optional<QColor> ground)
    : QWidget(nullptr, flags), m_fillsGround(ground.has_value()) {
    if (!ground) return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, *ground);
    setPalette(palette);
    setAutoFillBackground(true);
}

void PictureWindow::setPicture(QImage picture) {
    m_decoding = {};
    m_picture = std::move(picture);
    m_serverPicture.reset();
    m_serverTried = false;
    // The picture covers every pixel, so Qt need not clear underneath.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_picture.isNull());
    setAutoFillBackground(m_picture.isNull() && m_fillsGround);
}

void PictureWindow::setPicture(std::future<QImage> decoding) {
    setPicture(QImage());
    m_decoding = std::move(decoding);
}

void PictureWindow::takeDecoded() {
    if (m_decoding.valid()) setPicture(m_decoding.get());
}

const QImage& PictureWindow::picture() {
    takeDecoded();
    return m_picture;
}

void PictureWindow::paintEvent(QPaintEvent* e) {
    takeDecoded();
    // The server stretches the picture into the rectangles it exposes, as it
    // exposes them; the native labels on it keep theirs, as the window's
    // drawing is clipped by its children.
    if (m_serverPicture) return;
    if (m_picture.isNull() || !stretchesPicture()) {
        QWidget::paintEvent(e);
        return;
    }
    // Width and height are scaled independently, with bilinear filtering,
    // in full-width strips of the rows that need painting: the filter gives
    // the same pixels as stretching the whole picture at once, and no
    // screen-sized copy is kept. Scaled to device pixels, so a high-DPI
    // screen gets a sharp picture.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const int first = std::max(0, static_cast<int>(std::floor(e->rect().top() * ratio)));
    const int end = std::min(pixels.height(), static_cast<int>(std::ceil((e->rect().bottom() + 1) * ratio)));
    constexpr int kStripRows = 64;
    QImage strip(pixels.width(), std::min(kStripRows, std::max(1, end - first)), QImage::Format_RGB32);
    if (strip.isNull()) return;
    strip.setDevicePixelRatio(ratio);
    QPainter painter(this);
    for (int top = first; top < end; top += strip.height()) {
        {
            QPainter stretch(&strip);
            stretch.setRenderHint(QPainter::SmoothPixmapTransform);
            stretch.scale(1 / ratio, 1 / ratio);
            stretch.translate(0, -top);
            stretch.drawImage(QRect(QPoint(0, 0), pixels), m_picture);
        }
        painter.drawImage(QPointF(0, top / ratio), strip);
    }
}

bool PictureWindow::useServerPicture() {
    takeDecoded();
    if (m_serverPicture || m_serverTried) return m_serverPicture != nullptr;
    m_serverTried = true;
    if (m_picture.isNull() || !stretchesPicture() || !platform::serverBackgrounds()) return false;
    m_serverPicture = platform::uploadPicture(this, m_picture);
    if (m_serverPicture && !childrenToServer()) m_serverPicture.reset();
    if (!m_serverPicture) {
        childrenLeaveServer();
        return false;
    }
    setAttribute(Qt::WA_PaintOnScreen);
    setAutoFillBackground(false);
    return true;
}

void PictureWindow::stretchOnServer(QSize size) {
    if (!m_serverPicture || size.isEmpty()) return;
    // Out of room on the server: Qt paints the picture instead.
    if (!m_serverPicture->stretchTo((QSizeF(size) * devicePixelRatioF()).toSize())) leaveServerPicture();
}

void PictureWindow::leaveServerPicture() {
    if (!m_serverPicture) return;
    m_serverPicture.reset();
    childrenLeaveServer();
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
}

void PictureWindow::preparePicture(QSize size) {
    if (useServerPicture()) stretchOnServer(size);
}

void PictureWindow::showEvent(QShowEvent* e) {
    // Before the window is mapped: the server has its background when it
    // first shows it.
    if (useServerPicture()) stretchOnServer(size());
    if (m_serverPicture) m_serverPicture->shown(true);
    QWidget::showEvent(e);
}

void PictureWindow::hideEvent(QHideEvent* e) {
    if (m_serverPicture) m_serverPicture->shown(false);
    QWidget::hideEvent(e);
}

void PictureWindow::resizeEvent(QResizeEvent* e) {
    if (isVisible()) stretchOnServer(e->size());
    QWidget::resizeEvent(e);
}

QPaintEngine* PictureWindow::paintEngine() const { return m_serverPicture ? nullptr : QWidget::paintEngine(); }

}  // namespace rt::detail
