# Windows: the Run key, INI files where QSettings keeps them, the notice as
# a tray balloon; idle, sleep and lock are not watched, and every copy
# runs on its own.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_sources(pauzio_reminder PRIVATE
    platform/dummy/files_qt.cpp
    platform/dummy/instance_none.cpp
    platform/win/autostart_win.cpp
    platform/win/desktop_win.cpp
    platform/win/paths_qsettings.cpp
    platform/dummy/waking_clock_system.cpp)
target_link_libraries(pauzio_reminder PRIVATE Qt6::Widgets)
