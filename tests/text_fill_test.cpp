// Paragraphs filled for a terminal, English and Chinese: where a line may
// break, what never starts or ends one, and that --help in each language
// keeps to the width.
#include "text_fill.h"

#include <QtTest>

#include "command_line.h"
#include "texts.h"

namespace {

// Columns on a terminal: a Chinese character takes two.
std::size_t columns(const QString& line) {
    std::size_t width = 0;
    for (const QChar c : line) width += c.unicode() >= 0x2E80 ? 2 : 1;
    return width;
}

}  // namespace

class TextFillTest : public QObject {
    Q_OBJECT

private slots:
    void linesBreakWhereTheLanguageAllows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("lines");
        QTest::addRow("English at spaces") << "one two three four" << 13 << "  one two\n  three four\n";
        QTest::addRow("a word wider than the line") << "a verylongword b" << 8 << "  a\n  verylongword\n  b\n";
        QTest::addRow("Chinese between any two characters") << "一二三四五六" << 8 << "  一二三\n  四五六\n";
        QTest::addRow("an English word in Chinese stays whole")
            << "一二 Pauzio 三四" << 10 << "  一二\n  Pauzio\n  三四\n";
        QTest::addRow("closing punctuation stays on its line") << "一二三，四五" << 10 << "  一二三，\n  四五\n";
        QTest::addRow("closing punctuation takes its character down")
            << "一二三，四五" << 8 << "  一二\n  三，四\n  五\n";
        QTest::addRow("an opening bracket goes down with what follows")
            << "一二三（四）" << 10 << "  一二三\n  （四）\n";
        QTest::addRow("an opening quote before a word") << "一二“abc”" << 8 << "  一二\n  “abc”\n";
        QTest::addRow("spaces run together") << "a   b" << 20 << "  a b\n";
        QTest::addRow("nothing") << "" << 20 << "";
    }

    void linesBreakWhereTheLanguageAllows() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, lines);
        const std::string filled =
            reminder::detail::filledLines(text.toStdString(), "  ", static_cast<std::size_t>(width));
        QCOMPARE(QString::fromStdString(filled), lines);
    }

    // Every paragraph and item of --help within 76 columns, no line
    // starting with closing punctuation or ending with opening; only the
    // settings file's lines (a block kept as it is) may be longer.
    void helpFitsATerminal_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addRow("English") << QByteArray("en_US.UTF-8");
        QTest::addRow("Chinese") << QByteArray("zh_CN.UTF-8");
    }

    void helpFitsATerminal() {
        QFETCH(QByteArray, locale);
        qputenv("LC_MESSAGES", locale);
        reminder::useLanguage("");
        const QString help = QString::fromStdString(reminder::detail::helpText());
        QVERIFY(help.startsWith(locale.startsWith("zh") ? "名称\n" : "NAME\n"));
        for (const QString& line : help.split('\n')) {
            if (line.startsWith("            ") || line.startsWith("    pauzio ")) continue;
            QVERIFY2(columns(line) <= 76, qPrintable(line));
            const QString text = line.trimmed();
            if (text.isEmpty()) continue;
            QVERIFY2(!QStringLiteral("，。；：、！？）」”").contains(text.front()), qPrintable(line));
            QVERIFY2(!QStringLiteral("（「“").contains(text.back()), qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TextFillTest)
#include "text_fill_test.moc"
