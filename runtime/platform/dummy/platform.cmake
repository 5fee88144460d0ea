# A platform with nothing of its own: Qt's stay-on-top hint, Qt's painting.
target_sources(pauzio_runtime PRIVATE
    platform/dummy/input_age_dummy.cpp
    platform/dummy/process_end_dummy.cpp
    platform/dummy/fonts_ahead_dummy.cpp
    platform/dummy/session_bus_dummy.cpp
    platform/dummy/display_lost_dummy.cpp
    platform/dummy/picture_raster.cpp
    platform/dummy/process_memory_dummy.cpp
    platform/dummy/window_stacking_dummy.cpp)
