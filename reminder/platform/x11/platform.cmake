# Linux desktops: XDG paths and autostart, idle time from the X server's
# Sync counter, sleep, lock and notices over D-Bus, the boot-time clock,
# one copy per session on the session bus.
find_package(PkgConfig REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS DBus Gui)
pkg_check_modules(XCB_SYNC REQUIRED IMPORTED_TARGET xcb xcb-sync)
target_sources(pauzio_reminder PRIVATE
    platform/x11/files_posix.cpp
    platform/x11/autostart_xdg.cpp
    platform/x11/idle_x11.cpp
    platform/x11/instance_dbus.cpp
    platform/x11/instance_marker.cpp
    platform/x11/instance_served.cpp
    platform/x11/paths_xdg.cpp
    platform/x11/presenting_x11.cpp
    platform/x11/session_dbus.cpp
    platform/x11/waking_clock_linux.cpp)
# The idle counter is read on Qt's own X connection (the runtime's helper).
target_link_libraries(pauzio_reminder PRIVATE Qt6::DBus Qt6::Gui PkgConfig::XCB_SYNC)
