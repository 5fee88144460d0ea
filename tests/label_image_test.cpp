// A label draws only the lines that changed, yet shows exactly the pixels
// of its whole text drawn at once, and reports every row that changed.
#include "label_image.h"

#include <QPainter>
#include <QtTest>

using rt::detail::LabelImage;

namespace {

QFont songFont() {
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")});
    font.setPixelSize(21);
    return font;
}

// The whole text drawn in one go onto the label's box.
QImage drawnAtOnce(const LabelImage::Style& style, QSize size, qreal ratio, const QString& text) {
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(style.background);
    QPainter painter(&image);
    painter.setPen(style.text);
    painter.setFont(style.font);
    painter.drawText(QRect(QPoint(0, 0), size), style.flags, text);
    return image;
}

const QString kFixed = QStringLiteral("请休息五分钟后屏幕自动关闭\n或激活窗口状态下按ESC键退出全屏");

}  // namespace

class LabelImageTest : public QObject {
    Q_OBJECT
private slots:
    void eachTextLooksAsIfDrawnWhole_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QStringList>("texts");
        const int centred = Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap;
        const QString prefix = kFixed + QStringLiteral("\n倒计时:");
        const QStringList countdown{kFixed, prefix + "0:05:00", prefix + "0:04:59", prefix + "0:04:58",
                                    prefix + "0:00:00"};
        QTest::addRow("a countdown") << centred << QSize(344, 80) << 1.0 << countdown;
        // Every digit in every place, each carry, and back to a text whose
        // last line is no countdown.
        QStringList minutes{kFixed};
        for (int left = 10 * 60 + 2; left >= 8 * 60 + 58; --left)
            minutes << prefix + QStringLiteral("0:%1:%2")
                                    .arg(left / 60, 2, 10, QLatin1Char('0'))
                                    .arg(left % 60, 2, 10, QLatin1Char('0'));
        minutes << prefix + QStringLiteral("完") << prefix + QStringLiteral("0:00:01")
                << prefix + QStringLiteral("0:00:00");
        QTest::addRow("two minutes down") << centred << QSize(344, 80) << 1.0 << minutes;
        QTest::addRow("two minutes down at 1.5 times the pixels") << centred << QSize(344, 80) << 1.5 << minutes;
        QTest::addRow("a countdown at twice the pixels") << centred << QSize(344, 80) << 2.0 << countdown;
        QTest::addRow("left aligned") << int(Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap) << QSize(344, 80) << 1.0
                                      << countdown;
        QTest::addRow("a last line that wraps")
            << centred << QSize(120, 120) << 1.0
            << QStringList{"one\ntwo words here", "one\ntwo other words", "one\nthree"};
        QTest::addRow("the fixed lines change")
            << centred << QSize(344, 80) << 1.0 << QStringList{"a\nb\nc", "a\nB\nc", "x\nB\nc", "x\nB"};
        QTest::addRow("one line") << centred << QSize(344, 80) << 1.0 << QStringList{"0:05:00", "0:04:59", ""};
    }

    void eachTextLooksAsIfDrawnWhole() {
        QFETCH(int, flags);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(QStringList, texts);
        const LabelImage::Style style{songFont(), QColor(0xC0, 0xC0, 0xC0), Qt::black, flags};
        LabelImage label;
        label.setStyle(style);
        label.setSize(size, ratio);
        QImage shown;
        for (const QString& text : texts) {
            const QRect changed = label.setText(text);
            const QImage expected = drawnAtOnce(style, size, ratio, text);
            QCOMPARE(label.image(), expected);
            // What is on the screen plus the pixels repainted is the new text.
            if (shown.isNull()) shown = expected;
            for (int y = changed.top(); y <= changed.bottom(); ++y)
                std::memcpy(shown.scanLine(y) + changed.left() * 4, expected.constScanLine(y) + changed.left() * 4,
                            static_cast<std::size_t>(changed.width()) * 4);
            QCOMPARE(shown, expected);
        }
    }

    void theSameTextChangesNoRow() {
        LabelImage label;
        label.setStyle({songFont(), Qt::white, Qt::black, Qt::AlignTop | Qt::AlignHCenter});
        label.setSize(QSize(344, 80), 1);
        QVERIFY(!label.setText(kFixed + "\n0:05:00").isEmpty());
        QVERIFY(label.setText(kFixed + "\n0:05:00").isEmpty());
        // A tick repaints the last line, not the two fixed ones above it.
        const QRect changed = label.setText(kFixed + "\n0:04:59");
        QVERIFY(!changed.isEmpty());
        QVERIFY2(changed.top() >= 40, qPrintable(QString("rows from %1 repainted").arg(changed.top())));
        // Only the places of the digits that changed (from the minute's to
        // the last second's, in whatever font the platform gives for the
        // families): a few hundred bytes to send, not the label's width.
        const int digits = QFontMetrics(songFont()).horizontalAdvance(QStringLiteral("4:59"));
        QVERIFY2(changed.width() <= digits + 2 && changed.width() < 344 / 4,
                 qPrintable(QString("%1 px wide repainted, the digits %2 px").arg(changed.width()).arg(digits)));
    }
};

QTEST_MAIN(LabelImageTest)
#include "label_image_test.moc"
