#include "window_host.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "internal.h"
#include "jpeg_decoder.h"
#include "preparation.h"
#include "widget_style.h"

namespace rt::detail {

WindowHost::WindowHost(WindowId id, const WindowSettings& settings)
    : QWidget(nullptr, flagsFor(settings)), m_id(id), m_settings(settings) {
    setWindowTitle(QString::fromUtf8(settings.title.data(), static_cast<qsizetype>(settings.title.size())));
    if (!settings.systemBackground) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, toColour(settings.background));
        setPalette(palette);
        setAutoFillBackground(true);
    }
    watchKeys(this);
}

void WindowHost::setPicture(QImage picture) {
    m_picture = std::move(picture);
    m_serverPicture.reset();
    m_serverTried = false;
    // The picture covers every pixel, so Qt need not clear underneath.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_picture.isNull());
    setAutoFillBackground(m_picture.isNull() && !m_settings.systemBackground);
}

void WindowHost::watchKeys(QWidget* child) { child->installEventFilter(this); }

bool WindowHost::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::Show: {
            const bool handled = QWidget::event(e);
            m_frameChecked = false;
            Runtime::get().syncGeometry(m_id);
            return handled;
        }
        case QEvent::Paint:
            // The window manager's frame is known once the window is exposed;
            // the window system sends no move or resize for it.
            if (!m_frameChecked) {
                m_frameChecked = true;
                const WindowId id = m_id;
                QMetaObject::invokeMethod(
                    this, [id] { Runtime::get().syncGeometry(id); }, Qt::QueuedConnection);
            }
            return QWidget::event(e);
        default:
            return QWidget::event(e);
    }
}

void WindowHost::paintEvent(QPaintEvent* e) {
    if (m_serverPicture) return;  // the display server paints the background itself
    if (m_picture.isNull() || m_settings.pictureMode != PictureMode::stretch) {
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

bool WindowHost::useServerPicture() {
    if (m_serverPicture || m_serverTried) return m_serverPicture != nullptr;
    m_serverTried = true;
    if (m_picture.isNull() || m_settings.pictureMode != PictureMode::stretch || !platform::serverBackgrounds())
        return false;
    // Native children first: the labels over the picture keep their own
    // pixels on the server too, or the window stays with Qt's painting.
    const auto labels = findChildren<LabelWidget*>(Qt::FindDirectChildrenOnly);
    m_serverPicture = platform::uploadPicture(this, m_picture);
    for (LabelWidget* label : labels)
        if (m_serverPicture && !label->useServerImage()) m_serverPicture.reset();
    if (!m_serverPicture) {
        for (LabelWidget* label : labels) label->leaveServerImage();
        return false;
    }
    setAttribute(Qt::WA_PaintOnScreen);
    setAutoFillBackground(false);
    return true;
}

void WindowHost::stretchOnServer(QSize size) {
    if (!m_serverPicture || size.isEmpty()) return;
    // Out of room on the server: Qt paints the picture instead.
    if (!m_serverPicture->stretchTo((QSizeF(size) * devicePixelRatioF()).toSize())) leaveServerPicture();
}

void WindowHost::leaveServerPicture() {
    if (!m_serverPicture) return;
    m_serverPicture.reset();
    for (LabelWidget* label : findChildren<LabelWidget*>(Qt::FindDirectChildrenOnly)) label->leaveServerImage();
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
}

void WindowHost::preparePicture(QSize size) {
    if (useServerPicture()) stretchOnServer(size);
}

void WindowHost::showEvent(QShowEvent* e) {
    rememberShownSize(m_id, size());
    // Before the window is mapped: the server has its background when it
    // first shows it.
    if (useServerPicture()) stretchOnServer(size());
    QWidget::showEvent(e);
}

void WindowHost::resizeEvent(QResizeEvent* e) {
    if (isVisible()) stretchOnServer(e->size());
    QWidget::resizeEvent(e);
}

QPaintEngine* WindowHost::paintEngine() const { return m_serverPicture ? nullptr : QWidget::paintEngine(); }

void WindowHost::closeEvent(QCloseEvent* e) {
    // The runtime decides: the window goes through its own destroy path.
    e->ignore();
    if (isEnabled()) Runtime::get().requestClose(m_id);
}

bool WindowHost::eventFilter(QObject* watched, QEvent* e) {
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && handleEscape(e)) return true;
    return QWidget::eventFilter(watched, e);
}

bool WindowHost::handleEscape(QEvent* e) {
    if (!m_settings.escapeCloses) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    // Only Escape alone closes: Super comes as Meta, AltGr's Mode_switch as
    // the group switch. A held key's repeats never close: one press that
    // ends a break must not go on to close the window that comes back.
    constexpr auto blocking =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier;
    if (key->key() != Qt::Key_Escape || (key->modifiers() & blocking) || key->isAutoRepeat() || !isEnabled())
        return false;
    if (e->type() == QEvent::ShortcutOverride) {
        // Claim the key so no child keeps it for itself.
        e->accept();
        return true;
    }
    Runtime::get().requestClose(m_id);
    return true;
}

}  // namespace rt::detail
