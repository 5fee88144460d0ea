# What the Debian package carries beside the program, for Debian's policy
# and lintian: the manual page pauzio.1, written at build time from the
# built program's --help; the changelog; the copyright file in the
# machine-readable format, from LICENSE. Also finds the Debian package of
# Qt's xcb platform plugin for Depends. Included from packaging.cmake on
# Linux.
include("${CMAKE_CURRENT_LIST_DIR}/release.cmake")
set(_pauzio_debian "${PROJECT_SOURCE_DIR}/assets/debian")
set(_pauzio_doc_out "${PROJECT_BINARY_DIR}/doc")
set(_pauzio_docdir "${CMAKE_INSTALL_DATADIR}/doc/pauzio")
# Debian's gzip -9n: best compression, no name or time stamp in the header,
# so the same text always gives the same bytes.
find_program(PAUZIO_GZIP gzip REQUIRED)

# The manual page: the text of `pauzio --help`, which says everything the
# page should, turned into roff by help_to_man.py after every link of the
# program, so the two cannot disagree.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(STATUS "Cross-compiling: no manual page (it is written by running the built program)")
else()
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    # One page for each language of --help: the English one from the text
    # under the C locale, the Chinese one from the text under zh_CN, whatever
    # the locale of the build.
    set(PAUZIO_MAN_PAGE "${_pauzio_doc_out}/pauzio.1")
    set(PAUZIO_MAN_PAGE_ZH_CN "${_pauzio_doc_out}/zh_CN/pauzio.1")
    set(_pauzio_locale_en LC_ALL=C.UTF-8 LANGUAGE=)
    set(_pauzio_locale_zh_CN LC_ALL= LANGUAGE= LANG=C.UTF-8 LC_MESSAGES=zh_CN.UTF-8)
    set(_pauzio_man_pages)
    set(_pauzio_languages en zh_CN)
    set(_pauzio_pages "${PAUZIO_MAN_PAGE}" "${PAUZIO_MAN_PAGE_ZH_CN}")
    foreach(_language _page IN ZIP_LISTS _pauzio_languages _pauzio_pages)
        get_filename_component(_folder "${_page}" DIRECTORY)
        add_custom_command(OUTPUT "${_page}" "${_page}.gz"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${_folder}"
            COMMAND "${CMAKE_COMMAND}" -E env ${_pauzio_locale_${_language}}
                    "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/help_to_man.py"
                    --date "${PAUZIO_RELEASE_DATE}" --source "pauzio ${PROJECT_VERSION}"
                    --output "${_page}" -- ${CMAKE_CROSSCOMPILING_EMULATOR} "$<TARGET_FILE:pauzio>" --help
            COMMAND "${PAUZIO_GZIP}" -9nkf "${_page}"
            DEPENDS pauzio "${CMAKE_CURRENT_LIST_DIR}/help_to_man.py" "${PAUZIO_CHANGELOG}"
            COMMENT "Writing the manual page pauzio.1 (${_language}) from pauzio --help"
            VERBATIM)
        list(APPEND _pauzio_man_pages "${_page}" "${_page}.gz")
    endforeach()
    add_custom_target(pauzio_man_page ALL DEPENDS ${_pauzio_man_pages})
    # A build of the program alone (`tools/dev.sh run`) has no pages yet; an
    # install then writes them rather than fail.
    install(CODE "if(NOT EXISTS \"${PAUZIO_MAN_PAGE}.gz\" OR NOT EXISTS \"${PAUZIO_MAN_PAGE_ZH_CN}.gz\")
        execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${PROJECT_BINARY_DIR}\" --target pauzio_man_page)
    endif()")
    install(FILES "${PAUZIO_MAN_PAGE}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
    install(FILES "${PAUZIO_MAN_PAGE_ZH_CN}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/zh_CN/man1")
endif()

# The changelog of a native package: changelog.gz in the doc folder,
# compressed when CMake configures (release.cmake reconfigures when the
# changelog changes).
file(COPY "${PAUZIO_CHANGELOG}" DESTINATION "${_pauzio_doc_out}")
execute_process(COMMAND "${PAUZIO_GZIP}" -9nf "${_pauzio_doc_out}/changelog" RESULT_VARIABLE _pauzio_code)
if(NOT _pauzio_code EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${_pauzio_doc_out}/changelog")
endif()
install(FILES "${_pauzio_doc_out}/changelog.gz" DESTINATION "${_pauzio_docdir}")

# The copyright file: LICENSE's holders and text as a machine-readable
# Debian copyright file (License: Expat is the MIT licence's name there).
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" _pauzio_license)
if(NOT _pauzio_license MATCHES "^MIT License\n+Copyright \\(c\\) ([^\n]+)\n+(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE is not the MIT licence text the copyright file is written from")
endif()
set(PAUZIO_COPYRIGHT "${CMAKE_MATCH_1}")
# Each line indented by one space, an empty line written as " .".
string(REPLACE "\n" "\n " PAUZIO_LICENSE_TEXT " ${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n \n" "\n .\n" PAUZIO_LICENSE_TEXT "${PAUZIO_LICENSE_TEXT}")
string(REGEX REPLACE "\n \n" "\n .\n" PAUZIO_LICENSE_TEXT "${PAUZIO_LICENSE_TEXT}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
configure_file("${_pauzio_debian}/copyright.in" "${_pauzio_doc_out}/copyright" @ONLY)
install(FILES "${_pauzio_doc_out}/copyright" DESTINATION "${_pauzio_docdir}")

# The Debian package that holds Qt's xcb platform plugin, found by asking
# dpkg for the plugin's file. Qt loads the plugin at run time, so
# dpkg-shlibdeps cannot see it; on Debian 12 it lies in libqt6gui6, which
# shlibdeps lists already, and nothing is added then.
set(PAUZIO_XCB_PLUGIN_PACKAGE "")
find_program(PAUZIO_DPKG_QUERY dpkg-query)
find_package(Qt6QXcbIntegrationPlugin CONFIG QUIET HINTS "${Qt6Gui_DIR}")
if(PAUZIO_DPKG_QUERY AND TARGET Qt6::QXcbIntegrationPlugin)
    get_target_property(_pauzio_xcb Qt6::QXcbIntegrationPlugin LOCATION)
    get_target_property(_pauzio_gui Qt6::Gui LOCATION)
    set(_pauzio_owners "")
    foreach(_pauzio_file IN ITEMS "${_pauzio_xcb}" "${_pauzio_gui}")
        execute_process(COMMAND "${PAUZIO_DPKG_QUERY}" -S "${_pauzio_file}"
            OUTPUT_VARIABLE _pauzio_owner ERROR_QUIET RESULT_VARIABLE _pauzio_code)
        string(REGEX REPLACE "[:,].*" "" _pauzio_owner "${_pauzio_owner}")
        if(NOT _pauzio_code EQUAL 0 OR _pauzio_owner STREQUAL "")
            set(_pauzio_owner "?")
        endif()
        list(APPEND _pauzio_owners "${_pauzio_owner}")
    endforeach()
    list(GET _pauzio_owners 0 _pauzio_xcb_owner)
    list(GET _pauzio_owners 1 _pauzio_gui_owner)
    if(_pauzio_xcb_owner STREQUAL "?")
        message(STATUS "No Debian package holds ${_pauzio_xcb}: Depends does not name the xcb platform plugin")
    elseif(NOT _pauzio_xcb_owner STREQUAL _pauzio_gui_owner)
        set(PAUZIO_XCB_PLUGIN_PACKAGE "${_pauzio_xcb_owner}")
        message(STATUS "Depends: the xcb platform plugin is in ${_pauzio_xcb_owner}")
    else()
        message(STATUS "Depends: the xcb platform plugin is in ${_pauzio_xcb_owner}, with Qt's GUI library")
    endif()
endif()
