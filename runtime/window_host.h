// The Qt widget behind a loaded window: it turns Qt's geometry, state,
// close and key events into the runtime's events and paints the window's
// background picture.
#pragma once

#include "form.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <string>

namespace rt::detail {

class WindowHost final : public QWidget {
    Q_OBJECT
public:
    WindowHost(WindowId id, const WindowSettings& settings);

    WindowId id() const { return m_id; }
    void setPicture(QImage picture);
    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage& picture() const { return m_picture; }
    // Watches a child for Escape.
    void watchKeys(QWidget* child);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool handleEscape(QEvent* e);

    WindowId m_id;
    const WindowSettings& m_settings;
    QImage m_picture;
    QImage m_scaled;  // the picture at the current size, made once per size
    bool m_frameChecked = false;
};

// A label drawn as an opaque box with each line centred, words wrapped at
// the label's width, the block starting at the top edge.
class LabelWidget final : public QWidget {
    Q_OBJECT
public:
    LabelWidget(QWidget* parent, const UnitSettings& settings);
    void setText(std::string text);
    const std::string& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int textFlags() const;

    const UnitSettings& m_settings;
    std::string m_text;
    QString m_display;
};

}  // namespace rt::detail
