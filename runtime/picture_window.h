// A top-level window with a picture for its background, stretched over the
// whole window, width and height independently, with bilinear filtering.
// Where the display server can keep the picture (at its own size) it
// stretches it into the window on each expose; otherwise Qt paints it, in
// strips of rows. Either way no copy of the picture at the window's size is
// kept, here or on the server: the break's window and the covers over the
// other monitors are each the size of a screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <future>
#include <memory>
#include <optional>

#include "platform/server_picture.h"

namespace rt::detail {

class PictureWindow : public QWidget {
    Q_OBJECT
public:
    void setPicture(QImage picture);
    // The picture as it is being decoded elsewhere: taken the first time it
    // is needed, at the latest as the window is shown, so that the window's
    // widgets are made meanwhile. A picture that does not decode leaves the
    // window as one without a picture.
    void setPicture(std::future<QImage> decoding);
    bool hasPicture() { return !picture().isNull(); }
    const QImage& picture();
    // Hands the picture to the display server where it can draw it, fitted
    // to this size (device-independent pixels) ahead of time; the window
    // is then painted by the server, not by Qt's raster engine.
    void preparePicture(QSize size);
    // Back to Qt's painting, for good (the server ran out of room).
    void leaveServerPicture();

protected:
    // The ground is the colour shown where there is no picture; none: the
    // system's window background.
    PictureWindow(Qt::WindowFlags flags, std::optional<QColor> ground);

    // Whether the picture is shown at all.
    virtual bool stretchesPicture() const { return true; }
    // The native children that the server must keep the pixels of as well
    // once it has the picture; false if one cannot, and the window stays
    // with Qt's painting.
    virtual bool childrenToServer() { return true; }
    virtual void childrenLeaveServer() {}

    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    QPaintEngine* paintEngine() const override;

private:
    void takeDecoded();
    bool useServerPicture();
    void stretchOnServer(QSize size);

    bool m_fillsGround;
    QImage m_picture;
    std::future<QImage> m_decoding;
    std::unique_ptr<platform::ServerPicture> m_serverPicture;
    bool m_serverTried = false;
};

}  // namespace rt::detail
