// Platforms whose windows Qt paints itself (Windows, native Wayland,
// offscreen): no server-side backgrounds.
#include "../server_picture.h"

namespace rt::detail::platform {

bool serverBackgrounds() { return false; }

std::unique_ptr<ServerPicture> uploadPicture(QWidget*, const QImage&) { return nullptr; }

std::unique_ptr<ServerImage> makeServerImage(QWidget*, QSize) { return nullptr; }

}  // namespace rt::detail::platform
