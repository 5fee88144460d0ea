#include "window_host.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QTextDocument>
#include <cstdio>
#include <optional>
#include <vector>

#include "internal.h"
#include "jpeg_decoder.h"
#include "preparation.h"
#include "widget_style.h"

namespace rt::detail {

namespace {

std::optional<QColor> groundOf(const WindowSettings& settings) {
    if (settings.systemBackground) return std::nullopt;
    return toColour(settings.background);
}

}  // namespace

WindowHost::WindowHost(WindowId id, const WindowSettings& settings)
    : PictureWindow(flagsFor(settings), groundOf(settings)), m_id(id), m_settings(settings) {
    setWindowTitle(QString::fromUtf8(settings.title.data(), static_cast<qsizetype>(settings.title.size())));
    watchKeys(this);
}

void WindowHost::watchKeys(QWidget* child) { child->installEventFilter(this); }

bool WindowHost::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::Show: {
            const bool handled = QWidget::event(e);
            m_frameChecked = false;
            Runtime::get().syncGeometry(m_id);
            return handled;
        }
        case QEvent::Paint:
            // The window manager's frame is known once the window is exposed;
            // the window system sends no move or resize for it.
            if (!m_frameChecked) {
                m_frameChecked = true;
                const WindowId id = m_id;
                QMetaObject::invokeMethod(
                    this, [id] { Runtime::get().syncGeometry(id); }, Qt::QueuedConnection);
            }
            return QWidget::event(e);
        default:
            return QWidget::event(e);
    }
}

bool WindowHost::stretchesPicture() const { return m_settings.pictureMode == PictureMode::stretch; }

bool WindowHost::childrenToServer() {
    for (LabelWidget* label : findChildren<LabelWidget*>(Qt::FindDirectChildrenOnly))
        if (!label->useServerImage()) return false;
    return true;
}

void WindowHost::childrenLeaveServer() {
    for (LabelWidget* label : findChildren<LabelWidget*>(Qt::FindDirectChildrenOnly)) label->leaveServerImage();
}

void WindowHost::showEvent(QShowEvent* e) {
    rememberShownSize(m_id, size());
    PictureWindow::showEvent(e);
}

void WindowHost::closeEvent(QCloseEvent* e) {
    // The runtime decides: the window goes through its own destroy path.
    e->ignore();
    if (isEnabled()) Runtime::get().requestClose(m_id);
}

bool WindowHost::eventFilter(QObject* watched, QEvent* e) {
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && handleEscape(e)) return true;
    return QWidget::eventFilter(watched, e);
}

bool WindowHost::handleEscape(QEvent* e) {
    if (!m_settings.escapeCloses) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    // Only Escape alone closes: Super comes as Meta, AltGr's Mode_switch as
    // the group switch. A held key's repeats never close: one press that
    // ends a break must not go on to close the window that comes back.
    constexpr auto blocking =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier;
    if (key->key() != Qt::Key_Escape || (key->modifiers() & blocking) || key->isAutoRepeat() || !isEnabled())
        return false;
    if (e->type() == QEvent::ShortcutOverride) {
        // Claim the key so no child keeps it for itself.
        e->accept();
        return true;
    }
    Runtime::get().requestClose(m_id);
    return true;
}

}  // namespace rt::detail
