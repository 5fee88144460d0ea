# Windows: the Run key, the notice as a tray balloon, a call from the
# microphone's consent store; INI files where QSettings keeps them; idle,
# sleep and lock are not watched, no media player is paused, and every copy
# runs on its own.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_sources(pauzio_reminder PRIVATE
    platform/common/files_qt.cpp
    platform/common/instance_none.cpp
    platform/common/media_none.cpp
    platform/common/paths_qsettings.cpp
    platform/common/waking_clock_system.cpp
    platform/win/autostart_win.cpp
    platform/win/desktop_win.cpp
    platform/win/in_call_win.cpp)
target_link_libraries(pauzio_reminder PRIVATE Qt6::Widgets)
