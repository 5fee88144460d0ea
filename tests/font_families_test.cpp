// A font's families are cut to start at the first installed one: the font
// that the shortened list finds is the one the whole list finds, glyph for
// glyph, and a list with nothing installed is left as it is.
#include <QFontDatabase>
#include <QTextLayout>
#include <QtTest>

#include "widget_style.h"

using rt::detail::installedFirst;

namespace {

const QString kSong = QStringLiteral("AR PL UMing CN");
const QString kMissing = QStringLiteral("No Such Face Anywhere");

// The faces and glyphs a line of the forms' kind of text is drawn with.
QStringList facesAndGlyphs(const QStringList& families) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(12);
    QTextLayout layout(QStringLiteral("请休息五分钟 Start 0:05:00"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList seen;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        QStringList glyphs;
        for (quint32 glyph : run.glyphIndexes()) glyphs << QString::number(glyph);
        seen << run.rawFont().familyName() + QLatin1Char(':') + glyphs.join(QLatin1Char(','));
    }
    return seen;
}

}  // namespace

class FontFamiliesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!QFontDatabase::hasFamily(kSong)) QSKIP("the Song face is not installed");
    }

    void startsAtTheFirstInstalledFamily_data() {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("missing ones before the Song face")
            << QStringList{kMissing, QStringLiteral("宋体"), kSong} << QStringList{kSong};
        QTest::newRow("an installed first family") << QStringList{kSong, kMissing} << QStringList{kSong, kMissing};
        QTest::newRow("a missing one after an installed one")
            << QStringList{kMissing, kSong, kMissing} << QStringList{kSong, kMissing};
        QTest::newRow("nothing installed")
            << QStringList{kMissing, QStringLiteral("宋体")} << QStringList{kMissing, QStringLiteral("宋体")};
        QTest::newRow("no family") << QStringList{} << QStringList{};
    }
    void startsAtTheFirstInstalledFamily() {
        QFETCH(QStringList, families);
        QFETCH(QStringList, kept);
        QCOMPARE(installedFirst(families), kept);
        // Asked again: the same.
        QCOMPARE(installedFirst(families), kept);
        if (!families.isEmpty()) QCOMPARE(facesAndGlyphs(kept), facesAndGlyphs(families));
    }
};

QTEST_MAIN(FontFamiliesTest)
#include "font_families_test.moc"
