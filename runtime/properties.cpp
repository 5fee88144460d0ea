// Reading and writing unit properties by number.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <initializer_list>

#include "internal.h"
#include "runtime.h"
#include "widget_style.h"
#include "window_host.h"

namespace rt {
namespace {

using detail::LoadedWindow;
using detail::Runtime;
using detail::Unit;

// Reads and writes the properties of windows and their units through one function per value type.
// Each accessor first passes requireProperty, which finds the unit and checks number and type
// together, so a wrong pair ends the program before anything is touched. The accessor then
// branches on the window itself or on the unit's kind. Window geometry and visibility come from
// the state kept in LoadedWindow, most other values straight from the Qt widgets. Geometry writes
// go through move, timer intervals through setTimerInterval.
enum class Type { integer, boolean, text };

struct Property {
    int number;
    Type type;
};

// Shared by windows, buttons, labels and edit boxes. A timer has none of these, so asking for its
// left edge is a fatal error.
constexpr std::initializer_list<Property> kPlaced = {{prop::left, Type::integer},    {prop::top, Type::integer},
                                                     {prop::width, Type::integer},   {prop::height, Type::integer},
                                                     {prop::visible, Type::boolean}, {prop::disabled, Type::boolean}};

// Number and type must match in the same entry: prop::left asked for as text counts as absent,
// just like an unknown number.
bool listed(std::initializer_list<Property> list, int number, Type type) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Property& p) { return p.number == number && p.type == type; });
}

// The properties each kind of unit has, with their types; the windows have
// their title and position besides.
bool has(UnitRef ref, const Unit& unit, int number, Type type) {
    // The window is decided before unit.description is read, since an entry in units may have no
    // description (armTimers checks for that too).
    if (ref.unit == kWindowUnit)
        return listed(kPlaced, number, type) ||
               listed({{prop::windowTitle, Type::text}, {prop::windowPosition, Type::integer}}, number, type);
    switch (unit.description->kind) {
        case UnitKind::timer:
            return listed({{prop::timerInterval, Type::integer}}, number, type);
        case UnitKind::button:
            return listed(kPlaced, number, type) || listed({{prop::buttonCaption, Type::text}}, number, type);
        case UnitKind::label:
            return listed(kPlaced, number, type) || listed({{prop::labelCaption, Type::text}}, number, type);
        case UnitKind::editBox:
            return listed(kPlaced, number, type) || listed({{prop::editText, Type::text}}, number, type);
    }
    // A kind without a case above has no properties at all, so a new kind needs its case here
    // before the accessors let it through.
    return false;
}

// The unit, if it has the property with this type; a property its kind
// does not have is a fatal run-time error, like a unit that does not exist.
Unit& requireProperty(UnitRef ref, int number, Type type) {
    // Both checks end the process on failure, so callers get a unit of a loaded window with a live
    // host. The reference points into that window's units and must not outlive it.
    Unit& unit = Runtime::get().require(ref);
    if (!has(ref, unit, number, type)) fatalError("属性不存在");
    return unit;
}

// Minimised is tested first because Qt can hold both states at once: a maximised window that was
// then minimised reads as minimised.
int windowPosition(const QWidget* host) {
    if (host->isMinimized()) return position::minimised;
    if (host->isMaximized()) return position::maximised;
    return position::normal;
}

// Clears the maximised state as well, so a window minimised while maximised comes back at its
// normal size. Raising and activating follow the show, as they act on a visible window.
void showNormalAndActivate(QWidget* host) {
    host->setWindowState(host->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    host->showNormal();
    host->raise();
    host->activateWindow();
}

// wantVisible is set before the widget is touched and is what readBool answers from, so the
// program reads its own request back at once, even while the hide of a minimised window is still
// queued.
void setWindowVisible(LoadedWindow& w, bool visible) {
    w.wantVisible = visible;
    QWidget* host = w.host;
    if (visible) {
        host->show();
        return;
    }
    if (!host->isMinimized()) {
        host->hide();
        return;
    }
    // Hiding inside the minimise notice itself confuses X11 window managers,
    // so a minimised window is hidden through a queued call.
    const WindowId id = w.id;
    // Much can happen before this runs. With host as context the call is dropped if the widget
    // goes; the id is looked up again instead of keeping a reference; and wantVisible is tested
    // again, so writing false and then true leaves the window shown.
    QTimer::singleShot(0, host, [id] {
        LoadedWindow* live = Runtime::get().find(id);
        if (live && live->host && !live->wantVisible) live->host->hide();
    });
}

}  // namespace

// A window's rectangle is the last one recorded in reported, not the widget's geometry at this
// moment; only its position state is asked of the host.
std::int32_t readInt(UnitRef ref, int property) {
    auto& runtime = Runtime::get();
    Unit& unit = requireProperty(ref, property, Type::integer);
    if (ref.unit == kWindowUnit) {
        LoadedWindow& w = runtime.require(ref.window);
        switch (property) {
            case prop::left:
                return w.reported.left;
            case prop::top:
                return w.reported.top;
            case prop::width:
                return w.reported.width;
            case prop::height:
                return w.reported.height;
            case prop::windowPosition:
                return windowPosition(w.host);
            default:
                return 0;
        }
    }
    // Must come before the geometry below, as a timer is not a placed widget. The value is the
    // interval as the program set it, before any rewriteInterval; setTimerInterval stores zero for
    // a negative one, so writing -5 reads back 0.
    if (unit.description->kind == UnitKind::timer) return property == prop::timerInterval ? unit.interval : 0;
    const QRect g = unit.widget->geometry();
    switch (property) {
        case prop::left:
            return g.x();
        case prop::top:
            return g.y();
        case prop::width:
            return g.width();
        case prop::height:
            return g.height();
        default:
            return 0;
    }
}

// A unit is visible unless it was itself hidden, so a button on a window not yet shown still reads
// true. Disabled is wider: isEnabled is also false when a parent widget is disabled.
bool readBool(UnitRef ref, int property) {
    auto& runtime = Runtime::get();
    Unit& unit = requireProperty(ref, property, Type::boolean);
    QWidget* widget = ref.unit == kWindowUnit ? runtime.require(ref.window).host.data() : unit.widget;
    if (property == prop::visible)
        return ref.unit == kWindowUnit ? runtime.require(ref.window).wantVisible : widget && !widget->isHidden();
    if (property == prop::disabled) return widget && !widget->isEnabled();
    return false;
}

std::string readText(UnitRef ref, int property) {
    auto& runtime = Runtime::get();
    Unit& unit = requireProperty(ref, property, Type::text);
    if (ref.unit == kWindowUnit)
        return property == prop::windowTitle ? runtime.require(ref.window).host->windowTitle().toStdString()
                                             : std::string();
    // The casts below rely on the kind telling the widget's class.
    switch (unit.description->kind) {
        case UnitKind::button:
            return property == prop::buttonCaption ? static_cast<QPushButton*>(unit.widget)->text().toStdString()
                                                   : std::string();
        case UnitKind::label:
            return property == prop::labelCaption ? detail::labelText(unit.widget) : std::string();
        case UnitKind::editBox:
            // Qt separates lines with a single \n, the program with \r\n: "a\nb" is returned as
            // "a\r\nb".
            return property == prop::editText ? static_cast<QPlainTextEdit*>(unit.widget)
                                                    ->toPlainText()
                                                    .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                                                    .toStdString()
                                              : std::string();
        default:
            return {};
    }
}

void writeInt(UnitRef ref, int property, std::int32_t value) {
    auto& runtime = Runtime::get();
    Unit& unit = requireProperty(ref, property, Type::integer);
    if (ref.unit == kWindowUnit) {
        LoadedWindow& w = runtime.require(ref.window);
        // A copy, so the values handed to move stay those from before the call. Arguments are
        // positional: for a window at 10, 20 sized 300 by 200, writing height 250 calls move(ref,
        // 10, 20, 300, 250).
        const Rect r = w.reported;
        switch (property) {
            case prop::left:
                move(ref, value, r.top);
                break;
            case prop::top:
                move(ref, r.left, value);
                break;
            case prop::width:
                move(ref, r.left, r.top, value);
                break;
            case prop::height:
                move(ref, r.left, r.top, r.width, value);
                break;
            case prop::windowPosition:
                // Restores only a window that is shown; a hidden one stays hidden.
                if (value == position::normal && w.wantVisible)
                    showNormalAndActivate(w.host);
                else if (value == position::minimised) {
                    // Shown minimised: a window never shown (started hidden) appears iconic.
                    w.wantVisible = true;
                    w.host->showMinimized();
                }
                break;
            default:
                break;
        }
        return;
    }
    if (unit.description->kind == UnitKind::timer) {
        // destroy() has already disarmed the timers of a window waiting to go; a new interval
        // would arm one again.
        if (property == prop::timerInterval && !runtime.require(ref.window).destroying)
            detail::setTimerInterval(unit, value);
        return;
    }
    const QRect g = unit.widget->geometry();
    switch (property) {
        case prop::left:
            move(ref, value, g.y());
            break;
        case prop::top:
            move(ref, g.x(), value);
            break;
        case prop::width:
            move(ref, g.x(), g.y(), value);
            break;
        case prop::height:
            move(ref, g.x(), g.y(), g.width(), value);
            break;
        default:
            break;
    }
}

// Visibility of a window goes through setWindowVisible, which handles the minimised case; the
// property is "disabled" while Qt stores "enabled", hence the negations.
void writeBool(UnitRef ref, int property, bool value) {
    auto& runtime = Runtime::get();
    Unit& unit = requireProperty(ref, property, Type::boolean);
    if (ref.unit == kWindowUnit) {
        LoadedWindow& w = runtime.require(ref.window);
        if (property == prop::visible)
            setWindowVisible(w, value);
        else if (property == prop::disabled)
            w.host->setEnabled(!value);
        return;
    }
    if (!unit.widget) return;
    if (property == prop::visible)
        unit.widget->setVisible(value);
    else if (property == prop::disabled)
        unit.widget->setEnabled(!value);
}

void writeText(UnitRef ref, int property, std::string_view value) {
    auto& runtime = Runtime::get();
    Unit& unit = requireProperty(ref, property, Type::text);
    // Takes the length from the view, so the text needs no terminating zero.
    const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    if (ref.unit == kWindowUnit) {
        if (property == prop::windowTitle) runtime.require(ref.window).host->setWindowTitle(text);
        return;
    }
    switch (unit.description->kind) {
        case UnitKind::button:
            if (property == prop::buttonCaption) static_cast<QPushButton*>(unit.widget)->setText(text);
            break;
        case UnitKind::label:
            if (property == prop::labelCaption) detail::setLabelText(unit.widget, std::string(value));
            break;
        case UnitKind::editBox:
            if (property == prop::editText)
                static_cast<QPlainTextEdit*>(unit.widget)->setPlainText(detail::fromCrLf(value));
            break;
        default:
            break;
    }
}

}  // namespace rt
