// The Qt widget behind a loaded window: it turns Qt's geometry, state,
// close and key events into the runtime's events and paints the window's
// background picture.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <string>

#include "form.h"
#include "label_image.h"
#include "platform/server_picture.h"

namespace rt::detail {

class WindowHost final : public QWidget {
    Q_OBJECT
public:
    WindowHost(WindowId id, const WindowSettings& settings);

    WindowId id() const { return m_id; }
    void setPicture(QImage picture);
    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage& picture() const { return m_picture; }
    // Hands a stretched picture to the display server where it can draw
    // it, stretched to this size (device-independent pixels) ahead of
    // time; the window is then painted by the server, not by Qt.
    void preparePicture(QSize size);
    // Back to Qt's painting, for good (the server ran out of room).
    void leaveServerPicture();
    // Watches a child for Escape.
    void watchKeys(QWidget* child);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    QPaintEngine* paintEngine() const override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool handleEscape(QEvent* e);
    bool useServerPicture();
    void stretchOnServer(QSize size);

    WindowId m_id;
    const WindowSettings& m_settings;
    QImage m_picture;
    std::unique_ptr<platform::ServerPicture> m_serverPicture;
    bool m_serverTried = false;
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
    // Makes the label a native child whose pixels the display server keeps;
    // false if it cannot, and the label stays as it was.
    bool useServerImage();
    void leaveServerImage();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    QPaintEngine* paintEngine() const override;

private:
    int textFlags() const;
    void repaintChanged(QRect changed);

    const UnitSettings& m_settings;
    std::string m_text;
    QString m_display;
    LabelImage m_image;
    std::unique_ptr<platform::ServerImage> m_server;
};

}  // namespace rt::detail
