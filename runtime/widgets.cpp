// Building the Qt side of a window from its form: the host, its edit
// boxes, buttons and labels, hidden at the design size.
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <future>
#include <optional>
#include <utility>

#include "internal.h"
#include "jpeg_decoder.h"
#include "widget_style.h"
#include "window_host.h"

namespace rt::detail {
namespace {

QWidget* makeEditBox(WindowHost* host, const UnitDescription& d) {
    auto* edit = new QPlainTextEdit(host);
    const auto& s = d.settings;
    // Everything that changes how the text is laid out comes before the
    // text: it is laid out once, in its own font, and no other font (with
    // its fallbacks for the script) is loaded for it on the way.
    applyFont(edit, s);
    edit->document()->setDocumentMargin(2);
    edit->setLineWrapMode(s.multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (s.staticEdge) {
        edit->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        edit->setLineWidth(1);
    }
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, toColour(s.backgroundColour));
    palette.setColor(QPalette::Text, toColour(s.textColour));
    edit->setPalette(palette);
    edit->setFocusPolicy(s.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    edit->setReadOnly(s.readOnly);
    if (s.readOnly) edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setPlainText(fromCrLf(s.text));
    return edit;
}

// A push button that knows, while it handles the release (or the space bar)
// that clicks it, when the person did so.
class Button final : public QPushButton {
public:
    using QPushButton::QPushButton;
    std::optional<unsigned long> handledStamp() const { return m_stamp; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        whileHandling(e, [&] { QPushButton::mouseReleaseEvent(e); });
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        whileHandling(e, [&] { QPushButton::keyReleaseEvent(e); });
    }

private:
    // The stamp, until the event is handled; a handler may have deleted
    // the button by then.
    template <typename Handle>
    void whileHandling(const QInputEvent* e, Handle handle) {
        const QPointer<Button> self(this);
        m_stamp = e->timestamp();
        handle();
        if (self) m_stamp.reset();
    }

    std::optional<unsigned long> m_stamp;
};

// Raises the click; while its handlers run, the runtime knows when the
// person clicked, if the button was clicked by an input event whose age is
// known (not by the program, nor by a shortcut's delayed click).
void raiseClick(const Button* button, WindowId window, UnitId unit) {
    auto& runtime = Runtime::get();
    std::optional<Millis> moment;
    if (const auto stamp = button->handledStamp())
        if (const auto age = runtime.inputAge(*stamp)) moment = runtime.clock->now() - *age;
    const std::optional<Millis> outer = std::exchange(runtime.inputMoment, moment);
    runtime.raise(window, unit, event::click);
    runtime.inputMoment = outer;
}

QWidget* makeButton(WindowHost* host, const UnitDescription& d, UnitId unit) {
    auto* button = new Button(fromCrLf(d.settings.text), host);
    const WindowId window = host->id();
    QObject::connect(button, &QPushButton::clicked, [button, window, unit] { raiseClick(button, window, unit); });
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(d.settings.tabStop ? Qt::StrongFocus : Qt::NoFocus);
    applyFont(button, d.settings);
    return button;
}

}  // namespace

void warmUpFonts(const std::vector<const FormDescription*>& forms) {
    // Loads the faces the forms' labels ask for and renders their glyphs
    // once, so the first break does not wait for the font lookup.
    for (const FormDescription* form : forms)
        for (const UnitDescription& unit : form->units) {
            if (unit.kind != UnitKind::label || unit.settings.fontFamilies.empty()) continue;
            QWidget probe;
            applyFont(&probe, unit.settings);
            QImage canvas(unit.rect.width > 0 ? unit.rect.width : 1, unit.rect.height > 0 ? unit.rect.height : 1,
                          QImage::Format_RGB32);
            QPainter painter(&canvas);
            painter.setFont(probe.font());
            painter.drawText(canvas.rect(), Qt::TextWordWrap,
                             fromCrLf(unit.settings.text) + QStringLiteral("0123456789:"));
        }
}

std::unique_ptr<LoadedWindow> createWindow(const FormDescription& form) {
    auto w = std::make_unique<LoadedWindow>();
    w->id = form.id;
    w->form = &form;
    const auto& s = form.window;
    auto* host = new WindowHost(form.id, s);
    w->host = host;
    // The window's own font is the forms' default, so that a child that lays
    // out text before its own font is set (an edit box lays out its empty
    // text as it is made) loads no other face on the way.
    applyFont(host, UnitSettings{});
    host->setObjectName(QString::fromUtf8(form.name.data(), static_cast<qsizetype>(form.name.size())));
    // Decoded on a thread of its own while the widgets are made: a window
    // built on request (a break asked for now) is shown that much sooner.
    if (!s.picture.empty())
        host->setPicture(std::async(std::launch::async, [bytes = Runtime::get().pictureOverride.value_or(s.picture)] {
            return decodeJpeg(bytes);
        }));

    // Hidden, at the design size (outer: no frame is known yet).
    Rect r = s.design;
    if (s.centred) {
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
        r.left = static_cast<int>((screen.width() - r.width) / 2.0);
        r.top = static_cast<int>((screen.height() - r.height) / 2.0);
    }
    host->setGeometry(clientRectFor(r, QMargins()));
    if (s.border != Border::none) host->setFixedSize(r.width, r.height);
    w->reported = r;

    w->units.resize(form.units.size() + 1);
    for (std::size_t i = 0; i < form.units.size(); ++i) {
        const auto& d = form.units[i];
        Unit& unit = w->units[i + 1];
        unit.description = &d;
        QWidget* widget = nullptr;
        switch (d.kind) {
            case UnitKind::editBox:
                widget = makeEditBox(host, d);
                break;
            case UnitKind::button:
                widget = makeButton(host, d, static_cast<UnitId>(i + 1));
                break;
            case UnitKind::label:
                widget = new LabelWidget(host, d.settings);
                break;
            case UnitKind::timer:
                break;
        }
        if (widget) {
            widget->setObjectName(QString::fromUtf8(d.name.data(), static_cast<qsizetype>(d.name.size())));
            widget->setGeometry(d.rect.left, d.rect.top, d.rect.width, d.rect.height);
            widget->setVisible(d.settings.visible);
            host->watchKeys(widget);
            unit.widget = widget;
        }
    }
    return w;
}

}  // namespace rt::detail
