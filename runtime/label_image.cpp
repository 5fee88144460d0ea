#include "label_image.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <cmath>
#include <cstring>

namespace rt::detail {

void LabelImage::setStyle(Style style) {
    m_style = std::move(style);
    m_kept.clear();
    m_image = {};
}

void LabelImage::setSize(QSize size, qreal ratio) {
    if (size == m_size && ratio == m_ratio && !m_image.isNull())
        return;
    m_size = size;
    m_ratio = ratio;
    m_kept.clear();
    m_image = {};
}

QImage LabelImage::blank() const {
    QImage image((QSizeF(m_size) * m_ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(m_ratio);
    image.fill(m_style.background);
    return image;
}

void LabelImage::drawFull(QImage& target, const QString& text) const {
    QPainter painter(&target);
    painter.setPen(m_style.text);
    painter.setFont(m_style.font);
    painter.drawText(QRect(QPoint(0, 0), m_size), m_style.flags, text);
}

void LabelImage::learnLines(const QString& kept, const QString& full) {
    // Laying out the fixed lines again on every change costs most of a
    // countdown tick; they are drawn once, and the line after them alone.
    m_kept = kept;
    m_keptImage = blank();
    drawFull(m_keptImage, kept);
    m_nextTop = -1;
    QImage whole = blank();
    drawFull(whole, full);
    const QFontMetricsF metrics(m_style.font, &whole);
    const qreal keptHeight =
        metrics.boundingRect(QRectF(0, 0, m_size.width(), 1e6), m_style.flags, kept).height();
    const qreal leading = metrics.leading();
    const QString last = full.mid(kept.size() + 1);
    // Where drawText puts the next line depends on how it rounds; the
    // candidate that draws exactly the same pixels is kept, or none.
    for (qreal top : {std::ceil(keptHeight + leading), std::ceil(keptHeight) + leading, keptHeight + leading}) {
        QImage trial = m_keptImage.copy();
        QPainter painter(&trial);
        painter.setPen(m_style.text);
        painter.setFont(m_style.font);
        painter.drawText(QRectF(0, top, m_size.width(), m_size.height() - top), m_style.flags | Qt::TextDontClip, last);
        painter.end();
        if (trial == whole) {
            m_nextTop = top;
            return;
        }
    }
}

QRect LabelImage::setText(const QString& text) {
    if (text == m_text && !m_image.isNull())
        return {};
    m_text = text;
    return redraw();
}

QRect LabelImage::redraw() {
    QImage next;
    const qsizetype lastBreak = m_text.lastIndexOf(QLatin1Char('\n'));
    if (lastBreak > 0 && !m_size.isEmpty()) {
        const QString kept = m_text.left(lastBreak);
        if (kept != m_kept)
            learnLines(kept, m_text);
        if (m_nextTop >= 0) {
            next = m_keptImage.copy();
            QPainter painter(&next);
            painter.setPen(m_style.text);
            painter.setFont(m_style.font);
            painter.drawText(QRectF(0, m_nextTop, m_size.width(), m_size.height() - m_nextTop),
                             m_style.flags | Qt::TextDontClip, m_text.mid(lastBreak + 1));
        }
    }
    if (next.isNull()) {
        next = blank();
        if (!m_size.isEmpty())
            drawFull(next, m_text);
    }
    // Only the rows that differ are repainted (and sent to the server).
    QRect changed(QPoint(0, 0), next.size());
    if (m_image.size() == next.size()) {
        int first = 0, last = next.height() - 1;
        const auto rowBytes = static_cast<std::size_t>(next.bytesPerLine());
        while (first <= last && std::memcmp(m_image.constScanLine(first), next.constScanLine(first), rowBytes) == 0)
            ++first;
        while (last >= first && std::memcmp(m_image.constScanLine(last), next.constScanLine(last), rowBytes) == 0)
            --last;
        changed = first <= last ? QRect(0, first, next.width(), last - first + 1) : QRect();
    }
    m_image = std::move(next);
    return changed;
}

}  // namespace rt::detail
