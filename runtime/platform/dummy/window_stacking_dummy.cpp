// Platforms without a native request: Qt's own stay-on-top hint.
#include "../../internal.h"

#include <QWidget>

namespace rt::detail::platform {

void keepAbove(QWidget* window) { window->setWindowFlag(Qt::WindowStaysOnTopHint, true); }

void hideFromTaskbar(QWidget*) {}

}  // namespace rt::detail::platform
