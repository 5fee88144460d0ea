# X11 (and XWayland): EWMH stacking requests, the display connection's end,
# pictures stretched by the X server, glibc's heap, fontconfig loaded while
# Qt connects.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-randr xcb-render)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
find_package(Threads REQUIRED)
target_sources(pauzio_runtime PRIVATE
    platform/x11/input_age_x11.cpp
    platform/x11/process_end_posix.cpp
    platform/x11/bus_probe.cpp
    platform/x11/fonts_ahead_fontconfig.cpp
    platform/x11/session_bus_x11.cpp
    platform/x11/display_lost_x11.cpp
    platform/x11/picture_x11.cpp
    platform/x11/expose_painter.cpp
    platform/x11/picture_stretch_x11.cpp
    platform/x11/process_memory_glibc.cpp
    platform/common/tray_clicks_xembed.cpp
    platform/x11/window_lists_x11.cpp
    platform/x11/window_stacking_x11.cpp
    platform/x11/xcb_requests.cpp)
target_link_libraries(pauzio_runtime PRIVATE PkgConfig::XCB PkgConfig::X11 PkgConfig::FONTCONFIG Threads::Threads)
