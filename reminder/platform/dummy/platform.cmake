# A platform with nothing of its own: no autostart, no notices, nothing
# watched, no media players, every copy on its own; the settings where
# QSettings keeps INI files.
target_sources(pauzio_reminder PRIVATE
    platform/common/files_qt.cpp
    platform/common/instance_none.cpp
    platform/common/languages_environment.cpp
    platform/common/media_none.cpp
    platform/common/paths_qsettings.cpp
    platform/common/waking_clock_system.cpp
    platform/dummy/autostart_dummy.cpp
    platform/dummy/desktop_dummy.cpp)
