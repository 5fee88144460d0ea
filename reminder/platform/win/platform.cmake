# Windows: the Run key, the notice as a tray balloon, a call from the
# microphone's consent store; INI files where QSettings keeps them; idle
# time from the last input, the lock from the session's notifications,
# sleep from the power broadcasts, a presentation from the shell's
# notification state; the media players from the system's media
# transport controls (WinRT); one copy per session,
# steered over a named pipe of the user's session.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_sources(pauzio_reminder PRIVATE
    platform/common/files_qt.cpp
    platform/win/languages_win.cpp
    platform/common/paths_qsettings.cpp
    platform/win/autostart_win.cpp
    platform/win/away_win.cpp
    platform/win/desktop_win.cpp
    platform/win/hidden_window.cpp
    platform/win/idle_by_last_input.cpp
    platform/win/in_call_win.cpp
    platform/win/instance_pipe.cpp
    platform/win/instance_pipe_name.cpp
    platform/win/instance_pipe_served.cpp
    platform/win/media_session_win.cpp
    platform/win/presenting_poll.cpp
    platform/win/presenting_win.cpp
    platform/win/waking_clock_win.cpp
    platform/win/winrt_signature.cpp)
target_link_libraries(pauzio_reminder PRIVATE Qt6::Widgets ole32 runtimeobject shell32 wtsapi32)
