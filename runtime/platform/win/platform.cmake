# Windows: SetWindowPos for the stacking, the notification area's own
# double-click; the rest shared with a platform that has nothing of its own.
target_sources(pauzio_runtime PRIVATE
    platform/common/input_age_handled.cpp
    platform/common/process_end_system.cpp
    platform/common/fonts_ahead_none.cpp
    platform/common/session_bus_none.cpp
    platform/common/display_lost_none.cpp
    platform/common/picture_raster.cpp
    platform/common/process_memory_kept.cpp
    platform/win/tray_clicks_win.cpp
    platform/win/window_stacking_win.cpp)
