# A platform with nothing of its own: no autostart, no notices, nothing
# watched, every copy on its own; the settings where QSettings keeps INI
# files.
target_sources(pauzio_reminder PRIVATE
    platform/dummy/files_qt.cpp
    platform/dummy/instance_none.cpp
    platform/dummy/autostart_dummy.cpp
    platform/dummy/desktop_dummy.cpp
    platform/dummy/waking_clock_system.cpp
    platform/win/paths_qsettings.cpp)
