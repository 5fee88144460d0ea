# What a test of the Windows build needs to run under Wine: the template of
# the Wine prefixes, the folders of the cross-built DLLs, and Qt's plugins.
get_filename_component(_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE _runtime_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(_runtime_dir "${_runtime_dll}" DIRECTORY)
string(REPLACE "/" "\\" _plugins "Z:${_qt_prefix}/plugins")
# Qt's offscreen platform on Windows reads fonts from one folder, not from
# the system: the Song face the runtime asks for first (Debian's
# fonts-arphic-uming), which Linux's offscreen runs find through fontconfig.
string(REPLACE "/" "\\" _fonts "Z:/usr/share/fonts/truetype/arphic")
set(PAUZIO_WINE_ENV
    "PAUZIO_WINE_TEMPLATE=${CMAKE_BINARY_DIR}/wine-template"
    "PAUZIO_WINE_LOCALES=${CMAKE_BINARY_DIR}/wine-locales"
    "PAUZIO_WINE_DLL_DIRS=${_qt_prefix}/bin:${_runtime_dir}:/usr/x86_64-w64-mingw32/lib"
    "QT_PLUGIN_PATH=${_plugins}"
    "QT_QPA_FONTDIR=${_fonts}")
# The unit tests run on Qt's offscreen platform, as on Linux.
if(NOT EXISTS "${_qt_prefix}/plugins/platforms/qoffscreen.dll")
    message(FATAL_ERROR "the Windows Qt in ${_qt_prefix} has no offscreen platform plugin: rebuild it with tools/windows/toolchain.sh")
endif()

# Unit tests that still fail under Wine on a Windows difference the program
# or the test has yet to mend: labelled, so that the Windows group runs the
# rest while these are mended one by one. None today.
set(PAUZIO_WINE_PENDING)
