# Windows: the Run key, the notice as a tray balloon, a call from the
# microphone's consent store; INI files where QSettings keeps them; idle,
# sleep and lock are not watched, no media player is paused; one copy per
# session, steered over a named pipe of the user's session.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_sources(pauzio_reminder PRIVATE
    platform/common/files_qt.cpp
    platform/win/languages_win.cpp
    platform/common/media_none.cpp
    platform/common/paths_qsettings.cpp
    platform/common/waking_clock_system.cpp
    platform/win/autostart_win.cpp
    platform/win/desktop_win.cpp
    platform/win/in_call_win.cpp
    platform/win/instance_pipe.cpp
    platform/win/instance_pipe_name.cpp
    platform/win/instance_pipe_served.cpp)
target_link_libraries(pauzio_reminder PRIVATE Qt6::Widgets)
