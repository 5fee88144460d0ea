# Linux desktops: XDG paths and autostart, idle time from the X server's
# Sync counter, sleep, lock and notices over D-Bus, the boot-time clock,
# one copy per session on the session bus, the desktop's do-not-disturb
# (GNOME's read through GIO's GSettings, opened only when asked for: its
# headers here, the library at run time); a call seen through the sound
# server with libpulse on Qt's loop (the same: opened when first asked);
# the media players over MPRIS.
find_package(PkgConfig REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS DBus Gui)
pkg_check_modules(XCB_SYNC REQUIRED IMPORTED_TARGET xcb xcb-sync)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
pkg_check_modules(PULSE REQUIRED libpulse)
target_sources(pauzio_reminder PRIVATE
    platform/common/languages_environment.cpp
    platform/x11/files_posix.cpp
    platform/x11/autostart_xdg.cpp
    platform/x11/do_not_disturb_dbus.cpp
    platform/x11/gnome_banners_gio.cpp
    platform/x11/idle_x11.cpp
    platform/x11/in_call_pulse.cpp
    platform/x11/instance_dbus.cpp
    platform/x11/instance_folder.cpp
    platform/x11/instance_marker.cpp
    platform/x11/instance_served.cpp
    platform/x11/launch_time_x11.cpp
    platform/x11/media_mpris.cpp
    platform/x11/paths_xdg.cpp
    platform/x11/presenting_x11.cpp
    platform/x11/pulse_library.cpp
    platform/x11/pulse_qt_loop.cpp
    platform/x11/session_dbus.cpp
    platform/x11/waking_clock_linux.cpp)
# The idle counter is read on Qt's own X connection (the runtime's helper).
target_link_libraries(pauzio_reminder PRIVATE Qt6::DBus Qt6::Gui PkgConfig::XCB_SYNC)
target_include_directories(pauzio_reminder PRIVATE ${GIO_INCLUDE_DIRS} ${PULSE_INCLUDE_DIRS})
