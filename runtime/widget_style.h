// How the forms' settings look in Qt: colours, texts with CR LF, fonts and
// window flags, shared by the widgets that the runtime builds.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <string_view>

#include "form.h"

namespace rt::detail {

QColor toColour(Rgb rgb);
// A form's text with CR LF line ends as Qt shows it.
QString fromCrLf(std::string_view text);
// The unit's font, or the runtime's default GUI font when it names none;
// its families from the first one installed (see installedFirst).
void applyFont(QWidget* widget, const UnitSettings& s);
// A font's families from the first one the font database has, or all of
// them when it has none: the same font, found quicker.
QStringList installedFirst(const QStringList& families);
Qt::WindowFlags flagsFor(const WindowSettings& s);

}  // namespace rt::detail
