#include "window_host.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "internal.h"
#include "jpeg_decoder.h"
#include "preparation.h"

namespace rt::detail {
namespace {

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

// The runtime's default GUI font: a Song face at 12 px, the font and size
// the forms' layouts were drawn for. Faces with a taller line (Noto CJK)
// would push the last line of a small edit box out of sight.
constexpr int kDefaultGuiFontPixels = 12;
const QStringList kDefaultGuiFamilies{QStringLiteral("SimSun"), QStringLiteral("宋体"),
                                      QStringLiteral("AR PL UMing CN")};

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

QWidget* makeEditBox(WindowHost* host, const UnitDescription& d) {
    auto* edit = new QPlainTextEdit(host);
    const auto& s = d.settings;
    edit->setPlainText(fromCrLf(s.text));
    edit->setReadOnly(s.readOnly);
    if (s.readOnly) edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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
    QObject::connect(button, &QPushButton::clicked,
                     [window, unit] { Runtime::get().raise(window, unit, event::click); });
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
    m_serverPicture.reset();
    m_serverTried = false;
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
                QMetaObject::invokeMethod(
                    this, [id] { Runtime::get().syncGeometry(id); }, Qt::QueuedConnection);
            }
            return QWidget::event(e);
        default:
            return QWidget::event(e);
    }
}

void WindowHost::paintEvent(QPaintEvent* e) {
    if (m_serverPicture) return;  // the display server paints the background itself
    if (m_picture.isNull() || m_settings.pictureMode != PictureMode::stretch) {
        QWidget::paintEvent(e);
        return;
    }
    // Width and height are scaled independently, with bilinear filtering,
    // in full-width strips of the rows that need painting: the filter gives
    // the same pixels as stretching the whole picture at once, and no
    // screen-sized copy is kept. Scaled to device pixels, so a high-DPI
    // screen gets a sharp picture.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const int first = std::max(0, static_cast<int>(std::floor(e->rect().top() * ratio)));
    const int end = std::min(pixels.height(), static_cast<int>(std::ceil((e->rect().bottom() + 1) * ratio)));
    constexpr int kStripRows = 64;
    QImage strip(pixels.width(), std::min(kStripRows, std::max(1, end - first)), QImage::Format_RGB32);
    if (strip.isNull()) return;
    strip.setDevicePixelRatio(ratio);
    QPainter painter(this);
    for (int top = first; top < end; top += strip.height()) {
        {
            QPainter stretch(&strip);
            stretch.setRenderHint(QPainter::SmoothPixmapTransform);
            stretch.scale(1 / ratio, 1 / ratio);
            stretch.translate(0, -top);
            stretch.drawImage(QRect(QPoint(0, 0), pixels), m_picture);
        }
        painter.drawImage(QPointF(0, top / ratio), strip);
    }
}

bool WindowHost::useServerPicture() {
    if (m_serverPicture || m_serverTried) return m_serverPicture != nullptr;
    m_serverTried = true;
    if (m_picture.isNull() || m_settings.pictureMode != PictureMode::stretch || !platform::serverBackgrounds())
        return false;
    // Native children first: the labels over the picture keep their own
    // pixels on the server too, or the window stays with Qt's painting.
    const auto labels = findChildren<LabelWidget*>(Qt::FindDirectChildrenOnly);
    m_serverPicture = platform::uploadPicture(this, m_picture);
    for (LabelWidget* label : labels)
        if (m_serverPicture && !label->useServerImage()) m_serverPicture.reset();
    if (!m_serverPicture) {
        for (LabelWidget* label : labels) label->leaveServerImage();
        return false;
    }
    setAttribute(Qt::WA_PaintOnScreen);
    setAutoFillBackground(false);
    return true;
}

void WindowHost::stretchOnServer(QSize size) {
    if (!m_serverPicture || size.isEmpty()) return;
    // Out of room on the server: Qt paints the picture instead.
    if (!m_serverPicture->stretchTo((QSizeF(size) * devicePixelRatioF()).toSize())) leaveServerPicture();
}

void WindowHost::leaveServerPicture() {
    if (!m_serverPicture) return;
    m_serverPicture.reset();
    for (LabelWidget* label : findChildren<LabelWidget*>(Qt::FindDirectChildrenOnly)) label->leaveServerImage();
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
}

void WindowHost::preparePicture(QSize size) {
    if (useServerPicture()) stretchOnServer(size);
}

void WindowHost::showEvent(QShowEvent* e) {
    rememberShownSize(m_id, size());
    // Before the window is mapped: the server has its background when it
    // first shows it.
    if (useServerPicture()) stretchOnServer(size());
    QWidget::showEvent(e);
}

void WindowHost::resizeEvent(QResizeEvent* e) {
    if (isVisible()) stretchOnServer(e->size());
    QWidget::resizeEvent(e);
}

QPaintEngine* WindowHost::paintEngine() const { return m_serverPicture ? nullptr : QWidget::paintEngine(); }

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

LabelWidget::LabelWidget(QWidget* parent, const UnitSettings& settings) : QWidget(parent), m_settings(settings) {
    // The label fills its whole box, so only the label repaints when its
    // text changes, not the picture underneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    applyFont(this, settings);
    m_image.setStyle({font(), toColour(settings.textColour), toColour(settings.backgroundColour), textFlags()});
    m_image.setSize(size(), devicePixelRatioF());
    setText(std::string(settings.text));
}

void LabelWidget::setText(std::string text) {
    if (text == m_text && !m_display.isNull()) return;
    m_text = std::move(text);
    m_display = fromCrLf(m_text);
    repaintChanged(m_image.setText(m_display));
}

void LabelWidget::repaintChanged(QRect changed) {
    // Only the pixels that changed are repainted: a countdown tick repaints
    // the places of the digits that changed, not the lines above them.
    if (changed.isEmpty()) return;
    if (m_server) {
        if (m_server->update(m_image.image(), changed)) return;
        // The server lost the label: the whole window goes back to Qt.
        if (auto* host = qobject_cast<WindowHost*>(parentWidget())) host->leaveServerPicture();
        m_server.reset();
    }
    const qreal ratio = m_image.image().devicePixelRatio();
    update(QRectF(changed.topLeft() / ratio, changed.size() / ratio).toAlignedRect());
}

bool LabelWidget::useServerImage() {
    setAttribute(Qt::WA_NativeWindow);
    // A hidden label is moved and resized without a resize event (Qt sends
    // it when the label is shown): the image takes the label's size now, so
    // that the server holds it at the size it is shown at and showing it
    // sends nothing.
    m_image.setSize(size(), devicePixelRatioF());
    m_image.setText(m_display);
    m_server = platform::makeServerImage(this, m_image.image().size());
    if (!m_server || !m_server->update(m_image.image(), m_image.image().rect())) {
        m_server.reset();
        return false;
    }
    return true;
}

void LabelWidget::leaveServerImage() {
    m_server.reset();
    update();
}

void LabelWidget::resizeEvent(QResizeEvent* e) {
    // Qt sends a hidden widget's resize when it is shown, the size unchanged.
    const QSize before = m_image.image().size();
    m_image.setSize(e->size(), devicePixelRatioF());
    const QRect all = m_image.setText(m_display);
    if (m_server && m_image.image().size() != before) {
        m_server = platform::makeServerImage(this, m_image.image().size());
        // The window cannot stay with the server without its label.
        if (!m_server)
            if (auto* host = qobject_cast<WindowHost*>(parentWidget())) host->leaveServerPicture();
    }
    repaintChanged(all);
    QWidget::resizeEvent(e);
}

int LabelWidget::textFlags() const {
    int flags = Qt::AlignTop | (m_settings.align == HAlign::centre ? Qt::AlignHCenter : Qt::AlignLeft);
    if (m_settings.wordWrap) flags |= Qt::TextWordWrap;
    return flags;
}

void LabelWidget::paintEvent(QPaintEvent* e) {
    if (m_server) return;  // the display server keeps the label's pixels
    const qreal ratio = m_image.image().devicePixelRatio();
    const QRectF dirty = e->rect();
    QPainter painter(this);
    painter.drawImage(dirty, m_image.image(), QRectF(dirty.topLeft() * ratio, dirty.size() * ratio));
}

QPaintEngine* LabelWidget::paintEngine() const { return m_server ? nullptr : QWidget::paintEngine(); }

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
    if (!s.picture.empty()) host->setPicture(decodeJpeg(s.picture));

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
