#include "label_image.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt::detail {

void LabelImage::setStyle(Style style) {
    m_style = std::move(style);
    m_kept.clear();
    m_image = {};
}

void LabelImage::setSize(QSize size, qreal ratio) {
    if (size == m_size && ratio == m_ratio && !m_image.isNull()) return;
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
    m_line = {};
    m_keptImage = blank();
    drawFull(m_keptImage, kept);
    m_nextTop = -1;
    QImage whole = blank();
    drawFull(whole, full);
    const QFontMetricsF metrics(m_style.font, &whole);
    const qreal keptHeight = metrics.boundingRect(QRectF(0, 0, m_size.width(), 1e6), m_style.flags, kept).height();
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
            learnGlyphs(last, whole);
            return;
        }
    }
}

void LabelImage::learnGlyphs(const QString& last, const QImage& whole) {
    // Laying out even one line takes a quarter of a millisecond when it
    // happens once a second, from cold caches. A countdown's next line
    // differs only in digits of one width: the glyphs of this line, laid out
    // once, are drawn again with the other digits' glyphs in their places.
    QTextLayout layout(last, m_style.font, &whole);
    QTextOption option(Qt::Alignment(m_style.flags & Qt::AlignHorizontal_Mask));
    option.setWrapMode(m_style.flags & Qt::TextWordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(m_size.width());
        line.setPosition(QPointF(0, 0));
    }
    const bool oneLine = line.isValid() && !layout.createLine().isValid();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (!oneLine || runs.size() != 1 || runs.front().glyphIndexes().size() != last.size()) return;
    const QGlyphRun run = runs.front();
    const QList<quint32> digits = run.rawFont().glyphIndexesForString(QStringLiteral("0123456789"));
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(digits);
    if (digits.size() != 10 || advances.size() != 10) return;
    for (qsizetype i = 0; i < 10; ++i)
        if (advances[i] != advances[0]) return;
    for (qsizetype i = 0; i < last.size(); ++i)
        if (last[i].isDigit() && (last[i].digitValue() < 0 || run.glyphIndexes()[i] != digits[last[i].digitValue()]))
            return;
    QImage trial = m_keptImage.copy();
    drawRun(trial, run);
    if (trial != whole) return;
    m_line.text = last;
    m_line.run = run;
    std::copy(digits.begin(), digits.end(), m_line.digits.begin());
    // The rows any of these glyphs can touch, in every digit's place.
    QRectF reach;
    const QRawFont font = run.rawFont();
    for (qsizetype i = 0; i < last.size(); ++i) {
        const QPointF at = run.positions()[i] + QPointF(0, m_nextTop);
        reach |= font.boundingRect(run.glyphIndexes()[i]).translated(at);
        if (last[i].isDigit())
            for (quint32 digit : digits) reach |= font.boundingRect(digit).translated(at);
    }
    const int top = std::max(0, static_cast<int>(std::floor(reach.top() * m_ratio)) - 2);
    const int bottom = std::min(whole.height(), static_cast<int>(std::ceil(reach.bottom() * m_ratio)) + 2);
    m_line.rows = QRect(0, top, whole.width(), std::max(0, bottom - top));
    learnCells(whole);
}

void LabelImage::learnCells(const QImage& whole) {
    m_line.cells.clear();
    if (m_line.rows.isEmpty()) return;
    const QList<quint32> glyphs = m_line.run.glyphIndexes();
    const QList<QPointF> positions = m_line.run.positions();
    const QRect rows = m_line.rows;
    const auto rowBytes = static_cast<std::size_t>(m_keptImage.bytesPerLine());
    // Each glyph the line can have in each place (any digit in a digit's
    // place) drawn alone over the fixed lines: the columns it changes. The
    // scratch image is put back after each one.
    struct Span {
        qsizetype index;
        int left, right;  // right exclusive
    };
    std::vector<Span> spans;
    QImage scratch = m_keptImage.copy();
    for (qsizetype i = 0; i < m_line.text.size(); ++i) {
        const bool digit = m_line.text[i].isDigit();
        Span span{i, whole.width(), 0};
        for (std::size_t d = 0; d < (digit ? 10u : 1u); ++d) {
            QGlyphRun one = m_line.run;
            one.setGlyphIndexes({digit ? m_line.digits[d] : glyphs[i]});
            one.setPositions({positions[i]});
            drawRun(scratch, one);
            bool outside = false;
            for (int y = 0; y < scratch.height(); ++y) {
                if (std::memcmp(scratch.constScanLine(y), m_keptImage.constScanLine(y), rowBytes) == 0) continue;
                // A glyph reaching above or below the line's rows is not one
                // whose place can be copied.
                outside = outside || y < rows.top() || y > rows.bottom();
                const auto* now = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
                const auto* before = reinterpret_cast<const QRgb*>(m_keptImage.constScanLine(y));
                for (int x = 0; x < scratch.width(); ++x)
                    if (now[x] != before[x]) {
                        span.left = std::min(span.left, x);
                        span.right = std::max(span.right, x + 1);
                    }
                std::memcpy(scratch.scanLine(y), m_keptImage.constScanLine(y), rowBytes);
            }
            if (outside) return;
        }
        if (span.right > span.left)
            spans.push_back(span);
        else if (digit)
            return;
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    for (std::size_t k = 0; k + 1 < spans.size(); ++k)
        if (spans[k].right > spans[k + 1].left) return;
    std::vector<Cell> cells;
    for (const Span& span : spans)
        if (m_line.text[span.index].isDigit()) cells.push_back({span.index, span.left, span.right - span.left, {}});
    // Each digit drawn in every place at once: the places do not touch.
    for (std::size_t d = 0; d < 10; ++d) {
        QImage drawn = m_keptImage.copy();
        QList<quint32> indexes = glyphs;
        for (const Cell& cell : cells) indexes[cell.index] = m_line.digits[d];
        QGlyphRun run = m_line.run;
        run.setGlyphIndexes(indexes);
        drawRun(drawn, run);
        for (Cell& cell : cells) cell.digits[d] = drawn.copy(QRect(cell.left, rows.top(), cell.width, rows.height()));
    }
    // The line as drawn whole must show its places' pixels, or no place is
    // copied.
    for (const Cell& cell : cells) {
        const QImage& place = cell.digits[static_cast<std::size_t>(m_line.text[cell.index].digitValue())];
        if (place != whole.copy(QRect(cell.left, rows.top(), cell.width, rows.height()))) return;
    }
    m_line.cells = std::move(cells);
}

QRect LabelImage::drawCells(const QString& last) {
    QRect changed;
    const int bytes = static_cast<int>(sizeof(QRgb));
    for (const Cell& cell : m_line.cells) {
        if (last[cell.index] == m_line.shown[cell.index]) continue;
        const QImage& place = cell.digits[static_cast<std::size_t>(last[cell.index].digitValue())];
        for (int y = 0; y < place.height(); ++y)
            std::memcpy(m_image.scanLine(m_line.rows.top() + y) + cell.left * bytes, place.constScanLine(y),
                        static_cast<std::size_t>(cell.width * bytes));
        changed |= QRect(cell.left, m_line.rows.top(), cell.width, place.height());
    }
    m_line.shown = last;
    return changed;
}

bool LabelImage::canDrawGlyphs(const QString& last) const {
    if (m_line.text.isEmpty() || last.size() != m_line.text.size() || m_line.rows.isEmpty()) return false;
    for (qsizetype i = 0; i < last.size(); ++i)
        if (last[i] != m_line.text[i] &&
            !(m_line.text[i].isDigit() && last[i].isDigit() && last[i].digitValue() >= 0 && last[i].digitValue() <= 9))
            return false;
    return true;
}

void LabelImage::drawGlyphs(QImage& target, const QString& last) const {
    QList<quint32> glyphs = m_line.run.glyphIndexes();
    for (qsizetype i = 0; i < last.size(); ++i)
        if (last[i] != m_line.text[i]) glyphs[i] = m_line.digits[static_cast<std::size_t>(last[i].digitValue())];
    QGlyphRun run = m_line.run;
    run.setGlyphIndexes(glyphs);
    drawRun(target, run);
}

void LabelImage::drawRun(QImage& target, const QGlyphRun& run) const {
    QPainter painter(&target);
    painter.setPen(m_style.text);
    painter.drawGlyphRun(QPointF(0, m_nextTop), run);
}

QRect LabelImage::setText(const QString& text) {
    if (text == m_text && !m_image.isNull()) return {};
    m_text = text;
    return redraw();
}

QRect LabelImage::redraw() {
    QImage next;
    // The last line, when it is drawn from the learnt glyphs: only such a
    // line can later be changed place by place.
    QString shown;
    const qsizetype lastBreak = m_text.lastIndexOf(QLatin1Char('\n'));
    if (lastBreak > 0 && !m_size.isEmpty()) {
        const QString kept = m_text.left(lastBreak);
        const bool sameKept = kept == m_kept && m_image.size() == m_keptImage.size();
        if (!sameKept) learnLines(kept, m_text);
        const QString last = m_text.mid(lastBreak + 1);
        if (sameKept && canDrawGlyphs(last)) {
            if (!m_line.cells.empty() && !m_line.shown.isEmpty()) return drawCells(last);
            m_line.shown = last;
            // The same image, only the last line's rows drawn again: no new
            // image, no new paint engine, no comparison.
            for (int y = m_line.rows.top(); y <= m_line.rows.bottom(); ++y)
                std::memcpy(m_image.scanLine(y), m_keptImage.constScanLine(y),
                            static_cast<std::size_t>(m_image.bytesPerLine()));
            drawGlyphs(m_image, last);
            return m_line.rows;
        }
        if (m_nextTop >= 0) {
            next = m_keptImage.copy();
            if (canDrawGlyphs(last)) {
                drawGlyphs(next, last);
                shown = last;
            } else {
                QPainter painter(&next);
                painter.setPen(m_style.text);
                painter.setFont(m_style.font);
                painter.drawText(QRectF(0, m_nextTop, m_size.width(), m_size.height() - m_nextTop),
                                 m_style.flags | Qt::TextDontClip, last);
            }
        }
    }
    m_line.shown = shown;
    if (next.isNull()) {
        next = blank();
        if (!m_size.isEmpty()) drawFull(next, m_text);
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
