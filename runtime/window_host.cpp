#include "window_host.h"

#include "internal.h"
#include "jpeg_decoder.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <thread>
#include <vector>
#include <QPushButton>
#include <QStringList>

namespace rt::detail {
namespace {

QColor toColour(Rgb rgb) { return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QString fromCrLf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Qt::WindowFlags flagsFor(const WindowSettings& s) {
    if (s.border == Border::none)
        return Qt::Window | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (s.controlBox)
        flags |= Qt::WindowSystemMenuHint;
    if (s.controlBox && s.closeEnabled)
        flags |= Qt::WindowCloseButtonHint;
    if (s.minimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (s.maximiseBox)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// The runtime's default GUI font: a Song face at 12 px, the font and size
// the forms' layouts were drawn for. Faces with a taller line (Noto CJK)
// would push the last line of a small edit box out of sight.
constexpr int kDefaultGuiFontPixels = 12;
const QStringList kDefaultGuiFamilies{QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN")};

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
    if (s.fontPixelSize > 0)
        font.setPixelSize(s.fontPixelSize);
    font.setWeight(static_cast<QFont::Weight>(s.fontWeight));
    widget->setFont(font);
}

QWidget* makeEditBox(WindowHost* host, const UnitDescription& d) {
    auto* edit = new QPlainTextEdit(host);
    const auto& s = d.settings;
    edit->setPlainText(fromCrLf(s.text));
    edit->setReadOnly(s.readOnly);
    if (s.readOnly)
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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
    edit->document()->setDocumentMargin(2);
    edit->setFocusPolicy(s.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    applyFont(edit, s);
    return edit;
}

QWidget* makeButton(WindowHost* host, const UnitDescription& d, UnitId unit) {
    auto* button = new QPushButton(fromCrLf(d.settings.text), host);
    const WindowId window = host->id();
    QObject::connect(button, &QPushButton::clicked, [window, unit] { Runtime::get().raise(window, unit, event::click); });
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(d.settings.tabStop ? Qt::StrongFocus : Qt::NoFocus);
    applyFont(button, d.settings);
    return button;
}

// The picture stretched to a size, width and height independently, with
// bilinear filtering. Bands of the result are drawn on all cores at once:
// the break must be on the screen within a frame or two of its tick.
QImage stretched(const QImage& picture, QSize size) {
    QImage result(size, QImage::Format_RGB32);
    if (result.isNull())
        return result;
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    const int bandHeight = (size.height() + bands - 1) / bands;
    auto drawBand = [&](int top) {
        const int height = std::min(bandHeight, size.height() - top);
        if (height <= 0)
            return;
        QImage band(result.scanLine(top), size.width(), height, result.bytesPerLine(), QImage::Format_RGB32);
        QPainter painter(&band);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(0, -top);
        painter.drawImage(QRect(QPoint(0, 0), size), picture);
    };
    std::vector<std::thread> workers;
    for (int i = 1; i < bands; ++i)
        workers.emplace_back(drawBand, i * bandHeight);
    drawBand(0);
    for (auto& worker : workers)
        worker.join();
    return result;
}

}  // namespace

void warmUpFonts(const std::vector<const FormDescription*>& forms) {
    // Loads the faces the forms' labels ask for and renders their glyphs
    // once, so the first break does not wait for the font lookup.
    for (const FormDescription* form : forms)
        for (const UnitDescription& unit : form->units) {
            if (unit.kind != UnitKind::label || unit.settings.fontFamilies.empty())
                continue;
            QWidget probe;
            applyFont(&probe, unit.settings);
            QImage canvas(unit.rect.width > 0 ? unit.rect.width : 1, unit.rect.height > 0 ? unit.rect.height : 1,
                          QImage::Format_RGB32);
            QPainter painter(&canvas);
            painter.setFont(probe.font());
            painter.drawText(canvas.rect(), Qt::TextWordWrap, fromCrLf(unit.settings.text) + QStringLiteral("0123456789:"));
        }
}

WindowHost::WindowHost(WindowId id, const WindowSettings& settings)
    : QWidget(nullptr, flagsFor(settings)), m_id(id), m_settings(settings) {
    setWindowTitle(QString::fromUtf8(settings.title.data(), static_cast<qsizetype>(settings.title.size())));
    if (!settings.systemBackground) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, toColour(settings.background));
        setPalette(palette);
        setAutoFillBackground(true);
    }
    watchKeys(this);
}

void WindowHost::setPicture(QImage picture) {
    m_picture = std::move(picture);
    m_scaled = {};
    // The picture covers every pixel, so Qt need not clear underneath.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_picture.isNull());
    setAutoFillBackground(m_picture.isNull() && !m_settings.systemBackground);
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
            QMetaObject::invokeMethod(this, [id] { Runtime::get().syncGeometry(id); }, Qt::QueuedConnection);
        }
        return QWidget::event(e);
    default:
        return QWidget::event(e);
    }
}

void WindowHost::paintEvent(QPaintEvent* e) {
    if (m_picture.isNull() || m_settings.pictureMode != PictureMode::stretch) {
        QWidget::paintEvent(e);
        return;
    }
    // Width and height are scaled independently; the scaled copy is made
    // once per window size, never on every paint.
    // Scaled to device pixels, so a high-DPI screen gets a sharp picture.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_scaled.size() != pixels) {
        m_scaled = stretched(m_picture, pixels);
        m_scaled.setDevicePixelRatio(ratio);
    }
    // Same format as the backing store: a plain copy of the dirty part.
    const QRectF dirty = e->rect();
    QPainter painter(this);
    painter.drawImage(dirty, m_scaled, QRectF(dirty.topLeft() * ratio, dirty.size() * ratio));
}

void WindowHost::closeEvent(QCloseEvent* e) {
    // The runtime decides: the window goes through its own destroy path.
    e->ignore();
    if (isEnabled())
        Runtime::get().requestClose(m_id);
}

bool WindowHost::eventFilter(QObject* watched, QEvent* e) {
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && handleEscape(e))
        return true;
    return QWidget::eventFilter(watched, e);
}

bool WindowHost::handleEscape(QEvent* e) {
    if (!m_settings.escapeCloses)
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    // Only Escape alone closes: Super comes as Meta, AltGr's Mode_switch as
    // the group switch. A held key's repeats never close: one press that
    // ends a break must not go on to close the window that comes back.
    constexpr auto blocking = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier |
                              Qt::GroupSwitchModifier;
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

LabelWidget::LabelWidget(QWidget* parent, const UnitSettings& settings)
    : QWidget(parent), m_settings(settings) {
    // The label fills its whole box, so only the label repaints when its
    // text changes, not the picture underneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    applyFont(this, settings);
    setText(std::string(settings.text));
}

void LabelWidget::setText(std::string text) {
    if (text == m_text && !m_display.isNull())
        return;
    m_text = std::move(text);
    QString display = fromCrLf(m_text);
    // Only the lines from the first one that changed are repainted: a
    // countdown tick redraws its last line, not the two above it.
    const QStringList before = m_display.split(QLatin1Char('\n'));
    const QStringList after = display.split(QLatin1Char('\n'));
    qsizetype same = 0;
    while (same < before.size() && same < after.size() && same + 1 < after.size() && before[same] == after[same])
        ++same;
    m_display = std::move(display);
    if (same == 0 || m_display.isEmpty()) {
        update();
        return;
    }
    const QStringList kept = after.mid(0, same);
    const QFontMetrics metrics(font());
    const int keptHeight = metrics.boundingRect(QRect(0, 0, width(), 100'000), textFlags(), kept.join(QLatin1Char('\n'))).height();
    // A little above the next line's top, in case its glyphs reach up.
    const int top = std::max(0, keptHeight - metrics.leading() - 2);
    update(QRect(0, top, width(), height() - top));
}

int LabelWidget::textFlags() const {
    int flags = Qt::AlignTop | (m_settings.align == HAlign::centre ? Qt::AlignHCenter : Qt::AlignLeft);
    if (m_settings.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toColour(m_settings.backgroundColour));
    painter.setPen(toColour(m_settings.textColour));
    painter.setFont(font());
    painter.drawText(rect(), textFlags(), m_display);
}

void setLabelText(QWidget* label, const std::string& text) { static_cast<LabelWidget*>(label)->setText(text); }

std::string labelText(const QWidget* label) { return static_cast<const LabelWidget*>(label)->text(); }

std::unique_ptr<LoadedWindow> createWindow(const FormDescription& form) {
    auto w = std::make_unique<LoadedWindow>();
    w->id = form.id;
    w->form = &form;
    const auto& s = form.window;
    auto* host = new WindowHost(form.id, s);
    w->host = host;
    host->setObjectName(QString::fromUtf8(form.name.data(), static_cast<qsizetype>(form.name.size())));
    if (!s.picture.empty())
        host->setPicture(decodeJpeg(s.picture));

    // Hidden, at the design size (outer: no frame is known yet).
    Rect r = s.design;
    if (s.centred) {
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
        r.left = static_cast<int>((screen.width() - r.width) / 2.0);
        r.top = static_cast<int>((screen.height() - r.height) / 2.0);
    }
    host->setGeometry(clientRectFor(r, QMargins()));
    if (s.border != Border::none)
        host->setFixedSize(r.width, r.height);
    w->reported = r;

    w->units.resize(form.units.size() + 1);
    for (std::size_t i = 0; i < form.units.size(); ++i) {
        const auto& d = form.units[i];
        Unit& unit = w->units[i + 1];
        unit.description = &d;
        QWidget* widget = nullptr;
        switch (d.kind) {
        case UnitKind::editBox: widget = makeEditBox(host, d); break;
        case UnitKind::button: widget = makeButton(host, d, static_cast<UnitId>(i + 1)); break;
        case UnitKind::label: widget = new LabelWidget(host, d.settings); break;
        case UnitKind::timer: break;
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
