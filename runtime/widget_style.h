// How the forms' settings look in Qt: colours, texts with CR LF, fonts and
// window flags, shared by the widgets that the runtime builds.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <string_view>

#include "form.h"

namespace rt::detail {

QColor toColour(Rgb rgb);
// A form's text with CR LF line ends as Qt shows it.
QString fromCrLf(std::string_view text);
// The unit's font, or the runtime's default GUI font when it names none.
void applyFont(QWidget* widget, const UnitSettings& s);
Qt::WindowFlags flagsFor(const WindowSettings& s);

}  // namespace rt::detail
