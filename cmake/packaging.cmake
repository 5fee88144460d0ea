# Desktop integration (menu entry, theme icons, AppStream metadata) and the
# Debian package built by CPack. Included from the top-level CMakeLists.txt
# after every target exists; the executable's own install rule is in app/.

set(PAUZIO_MAINTAINER "Pauzio developers <pauzio@users.noreply.github.com>")
set(PAUZIO_HOMEPAGE "https://github.com/pauzio/pauzio")

if(UNIX AND NOT APPLE)
    set(_pauzio_assets "${PROJECT_SOURCE_DIR}/assets")
    set(PAUZIO_APP_ID "io.github.pauzio.Pauzio")

    install(FILES "${_pauzio_assets}/${PAUZIO_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    # Generated with the release's version (assets/CMakeLists.txt).
    install(FILES "${PROJECT_BINARY_DIR}/assets/${PAUZIO_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

    # Fixed-size theme icons plus the SVG; the desktop entry names them by
    # the theme name "pauzio" (Icon=pauzio).
    foreach(size 16 32 48 64 128 256)
        install(FILES "${_pauzio_assets}/icons/hicolor/${size}x${size}/apps/pauzio.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
    endforeach()
    install(FILES "${_pauzio_assets}/icons/hicolor/scalable/apps/pauzio.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
    # The manual page, the changelog, the copyright file and the package of
    # the xcb platform plugin.
    include("${CMAKE_CURRENT_LIST_DIR}/debian.cmake")

    # qt_standard_project_setup() gives executables an install RPATH of
    # $ORIGIN:$ORIGIN/../lib for bundled libraries. Pauzio links only system
    # libraries, and a Debian package must not carry an RPATH.
    set_target_properties(pauzio PROPERTIES INSTALL_RPATH "")
endif()
if(WIN32)
    include("${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake")
endif()

# CPack: `cmake --build build --target package` or `cd build && cpack -G DEB`.
set(CPACK_PACKAGE_NAME "pauzio")
set(CPACK_PACKAGE_VENDOR "Pauzio developers")
set(CPACK_PACKAGE_CONTACT "${PAUZIO_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PAUZIO_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hourly break reminder with a full-screen stretching chart")
set(CPACK_PACKAGE_DESCRIPTION
    "Pauzio reminds people who sit at a desk all day to take a break. Once an
hour it covers the screen for five minutes with a chart of sixteen simple
office stretches and a countdown; Escape ends the break early. Minimised,
it waits in the system tray.")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# Ship the program without its debugging symbols, and with directories 0755
# whatever the umask of the machine that builds the package.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")   # pauzio_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
# dpkg-shlibdeps turns the libraries the executable links into Debian
# package names (libqt6widgets6, libjpeg62-turbo, libxcb1, libc6, ...).
# What it cannot see is added here: the Song-style CJK face the rest window
# asks for by name, and the package of Qt's xcb platform plugin, which Qt
# loads at run time (debian.cmake asks dpkg; on Debian 12 it is
# libqt6gui6 itself, which shlibdeps lists already).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming")
if(PAUZIO_XCB_PLUGIN_PACKAGE)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${PAUZIO_XCB_PLUGIN_PACKAGE}")
endif()
# libpulse is opened at run time, only to see a call (hold_while_in_call):
# the program runs without it, and sees no call then.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpulse0")

set(CPACK_SOURCE_GENERATOR "TXZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/_CPack_Packages/" "\\\\.res$")

include(CPack)
