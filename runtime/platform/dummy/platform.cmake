# A platform with nothing of its own: Qt's stay-on-top hint, Qt's painting.
target_sources(pauzio_runtime PRIVATE
    platform/common/input_age_handled.cpp
    platform/common/process_end_system.cpp
    platform/common/fonts_ahead_none.cpp
    platform/common/session_bus_none.cpp
    platform/common/display_lost_none.cpp
    platform/common/picture_raster.cpp
    platform/common/process_memory_kept.cpp
    platform/common/tray_clicks_xembed.cpp
    platform/dummy/window_stacking_dummy.cpp)
