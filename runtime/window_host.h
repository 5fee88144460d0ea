// The Qt widget behind a loaded window: it turns Qt's geometry, state,
// close and key events into the runtime's events; its background picture is
// a picture window's.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "form.h"
#include "label_image.h"
#include "picture_window.h"
#include "platform/server_picture.h"

namespace rt::detail {

class WindowHost final : public PictureWindow {
    Q_OBJECT
public:
    WindowHost(WindowId id, const WindowSettings& settings);

    WindowId id() const { return m_id; }
    // Watches a child for Escape.
    void watchKeys(QWidget* child);

protected:
    bool stretchesPicture() const override;
    // The labels over the picture keep their pixels on the server too.
    bool childrenToServer() override;
    void childrenLeaveServer() override;

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool handleEscape(QEvent* e);

    WindowId m_id;
    const WindowSettings& m_settings;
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
