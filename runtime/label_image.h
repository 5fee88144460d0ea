// A label's pixels, kept as a small image: an opaque box with its text
// drawn line by line from the top edge, each line centred or left aligned,
// words wrapped at the label's width.
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

namespace rt::detail {

class LabelImage {
public:
    struct Style {
        QFont font;
        QColor text;
        QColor background;
        int flags = 0;  // Qt::AlignmentFlag and Qt::TextFlag bits
    };

    void setStyle(Style style);
    // The label's size in device-independent pixels and the pixel ratio.
    void setSize(QSize size, qreal ratio);
    // Draws the text; returns the rows (device pixels) whose pixels changed.
    QRect setText(const QString& text);
    const QImage& image() const { return m_image; }

private:
    QImage blank() const;
    void drawFull(QImage& target, const QString& text) const;
    void learnLines(const QString& kept, const QString& full);
    void learnGlyphs(const QString& last, const QImage& whole);
    void learnCells(const QImage& whole);
    bool canDrawGlyphs(const QString& last) const;
    void drawGlyphs(QImage& target, const QString& last) const;
    void drawRun(QImage& target, const QGlyphRun& run) const;  // on the line after the fixed ones
    QRect drawCells(const QString& last);
    QRect redraw();

    Style m_style;
    QSize m_size;
    qreal m_ratio = 1;
    QString m_text;
    QImage m_image;
    // The lines that stay from one text to the next (a countdown's fixed
    // lines), drawn once, and where the line after them starts, if drawing
    // that line alone there gives the same pixels as drawing the whole text.
    QString m_kept;
    QImage m_keptImage;
    qreal m_nextTop = -1;
    // Where no other glyph's pixels reach, a digit's place in that line,
    // drawn once for each of the ten digits: a tick then copies the places
    // whose digit changed, a few hundred bytes, and draws nothing.
    struct Cell {
        qsizetype index = 0;  // in the line
        int left = 0, width = 0;
        std::array<QImage, 10> digits;
    };
    // That line's glyphs, for lines that differ from it only in digits.
    struct {
        QString text;
        QGlyphRun run;
        std::array<quint32, 10> digits{};
        QRect rows;  // device pixels
        std::vector<Cell> cells;
        QString shown;  // the line the image shows, when its digits' places can be copied
    } m_line;
};

}  // namespace rt::detail
