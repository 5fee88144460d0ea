// The look of the forms' settings in Qt.
#include "widget_style.h"

#include <QFont>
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
        font.setFamilies(kDefaultGuiFamilies);
        font.setPixelSize(kDefaultGuiFontPixels);
        widget->setFont(font);
        return;
    }
    QStringList families;
    for (auto family : s.fontFamilies)
        families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    font.setFamilies(families);
    if (s.fontPixelSize > 0) font.setPixelSize(s.fontPixelSize);
    font.setWeight(static_cast<QFont::Weight>(s.fontWeight));
    widget->setFont(font);
}

}  // namespace rt::detail
