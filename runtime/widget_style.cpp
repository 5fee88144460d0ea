// The look of the forms' settings in Qt.
#include "widget_style.h"

#include <QFont>
#include <QFontDatabase>
#include <QSet>
#include <QStringList>

namespace rt::detail {
namespace {

// The runtime's default GUI font: a Song face at 12 px, the font and size
// the forms' layouts were drawn for. Faces with a taller line (Noto CJK)
// would push the last line of a small edit box out of sight.
constexpr int kDefaultGuiFontPixels = 12;
const QStringList kDefaultGuiFamilies{QStringLiteral("SimSun"), QStringLiteral("宋体"),
                                      QStringLiteral("AR PL UMing CN")};

}  // namespace

// Qt tries a font's families in order; for one that is not installed it
// first has fontconfig sort every font of the system by likeness to it (a
// few milliseconds at start-up) and then takes the next family of the list
// before anything that sort found. Families before the first installed one
// are never chosen, so leaving them out gives the same font without that
// sort. A list with no installed family stays whole: then fontconfig's
// choice is the font. Installed means listed under that name; a face's
// localised name (宋体 for SimSun) counts only after its own, which is how
// the forms name them.
QStringList installedFirst(const QStringList& families) {
    // The database's names, once: asking it family by family would have
    // fontconfig rewrite each name by its rules first, and Qt does not pick a
    // font by such a rewritten name anyway.
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        for (const QString& name : QFontDatabase::families()) names.insert(name.toCaseFolded());
        return names;
    }();
    for (qsizetype i = 0; i < families.size(); ++i)
        if (installed.contains(families[i].toCaseFolded())) return families.mid(i);
    return families;
}

QColor toColour(Rgb rgb) { return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QString fromCrLf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Qt::WindowFlags flagsFor(const WindowSettings& s) {
    if (s.border == Border::none) return Qt::Window | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (s.controlBox) flags |= Qt::WindowSystemMenuHint;
    if (s.controlBox && s.closeEnabled) flags |= Qt::WindowCloseButtonHint;
    if (s.minimiseBox) flags |= Qt::WindowMinimizeButtonHint;
    if (s.maximiseBox) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

void applyFont(QWidget* widget, const UnitSettings& s) {
    QFont font = widget->font();
    if (s.fontFamilies.empty()) {
        font.setFamilies(installedFirst(kDefaultGuiFamilies));
        font.setPixelSize(kDefaultGuiFontPixels);
        widget->setFont(font);
        return;
    }
    QStringList families;
    for (auto family : s.fontFamilies)
        families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    font.setFamilies(installedFirst(families));
    if (s.fontPixelSize > 0) font.setPixelSize(s.fontPixelSize);
    font.setWeight(static_cast<QFont::Weight>(s.fontWeight));
    widget->setFont(font);
}

}  // namespace rt::detail
