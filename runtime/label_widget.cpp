// The label widget: an opaque box with each line centred, its pixels kept
// by the display server where it can.
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "internal.h"
#include "widget_style.h"
#include "window_host.h"

namespace rt::detail {

LabelWidget::LabelWidget(QWidget* parent, const UnitSettings& settings) : QWidget(parent), m_settings(settings) {
    // The label fills its whole box, so only the label repaints when its
    // text changes, not the picture underneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    applyFont(this, settings);
    m_image.setStyle({font(), toColour(settings.textColour), toColour(settings.backgroundColour), textFlags()});
    m_image.setSize(size(), devicePixelRatioF());
    setText(std::string(settings.text));
}

void LabelWidget::setText(std::string text) {
    if (text == m_text && !m_display.isNull()) return;
    m_text = std::move(text);
    m_display = fromCrLf(m_text);
    repaintChanged(m_image.setText(m_display));
}

void LabelWidget::repaintChanged(QRect changed) {
    // Only the pixels that changed are repainted: a countdown tick repaints
    // the places of the digits that changed, not the lines above them.
    if (changed.isEmpty()) return;
    if (m_server) {
        if (m_server->update(m_image.image(), changed)) return;
        // The server lost the label: the whole window goes back to Qt.
        if (auto* host = qobject_cast<WindowHost*>(parentWidget())) host->leaveServerPicture();
        m_server.reset();
    }
    const qreal ratio = m_image.image().devicePixelRatio();
    update(QRectF(changed.topLeft() / ratio, changed.size() / ratio).toAlignedRect());
}

bool LabelWidget::useServerImage() {
    setAttribute(Qt::WA_NativeWindow);
    // A hidden label is moved and resized without a resize event (Qt sends
    // it when the label is shown): the image takes the label's size now, so
    // that the server holds it at the size it is shown at and showing it
    // sends nothing.
    m_image.setSize(size(), devicePixelRatioF());
    m_image.setText(m_display);
    m_server = platform::makeServerImage(this, m_image.image().size());
    if (!m_server || !m_server->update(m_image.image(), m_image.image().rect())) {
        m_server.reset();
        return false;
    }
    return true;
}

void LabelWidget::leaveServerImage() {
    m_server.reset();
    update();
}

void LabelWidget::resizeEvent(QResizeEvent* e) {
    // Qt sends a hidden widget's resize when it is shown, the size unchanged.
    const QSize before = m_image.image().size();
    m_image.setSize(e->size(), devicePixelRatioF());
    const QRect all = m_image.setText(m_display);
    if (m_server && m_image.image().size() != before) {
        m_server = platform::makeServerImage(this, m_image.image().size());
        // The window cannot stay with the server without its label.
        if (!m_server)
            if (auto* host = qobject_cast<WindowHost*>(parentWidget())) host->leaveServerPicture();
    }
    repaintChanged(all);
    QWidget::resizeEvent(e);
}

int LabelWidget::textFlags() const {
    int flags = Qt::AlignTop | (m_settings.align == HAlign::centre ? Qt::AlignHCenter : Qt::AlignLeft);
    if (m_settings.wordWrap) flags |= Qt::TextWordWrap;
    return flags;
}

void LabelWidget::paintEvent(QPaintEvent* e) {
    if (m_server) return;  // the display server keeps the label's pixels
    const qreal ratio = m_image.image().devicePixelRatio();
    const QRectF dirty = e->rect();
    QPainter painter(this);
    painter.drawImage(dirty, m_image.image(), QRectF(dirty.topLeft() * ratio, dirty.size() * ratio));
}

QPaintEngine* LabelWidget::paintEngine() const { return m_server ? nullptr : QWidget::paintEngine(); }

void setLabelText(QWidget* label, const std::string& text) { static_cast<LabelWidget*>(label)->setText(text); }

std::string labelText(const QWidget* label) { return static_cast<const LabelWidget*>(label)->text(); }

}  // namespace rt::detail
