# Windows: SetWindowPos for the stacking; the rest as on a platform with
# nothing of its own.
target_sources(pauzio_runtime PRIVATE
    platform/dummy/input_age_dummy.cpp
    platform/dummy/process_end_dummy.cpp
    platform/dummy/fonts_ahead_dummy.cpp
    platform/dummy/session_bus_dummy.cpp
    platform/win/window_stacking_win.cpp
    platform/dummy/display_lost_dummy.cpp
    platform/dummy/picture_raster.cpp
    platform/dummy/process_memory_dummy.cpp)
