# What a Windows user gets, built with the program: a folder that runs as it
# is (the executable, its DLLs and Qt's plugins), the same folder as a
# portable zip, and a per-user installer made with NSIS. Included from
# packaging.cmake on Windows builds.

# The cross-built Qt's prefix, three levels above its package folder.
get_filename_component(PAUZIO_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
set(PAUZIO_WINDOWS_FOLDER "${PROJECT_BINARY_DIR}/pauzio")
set(PAUZIO_ZIP_FILE "${PROJECT_BINARY_DIR}/pauzio-${PROJECT_VERSION}-windows-x64.zip")
set(PAUZIO_SETUP_FILE "${PROJECT_BINARY_DIR}/pauzio-${PROJECT_VERSION}-setup.exe")
set(_tools "${PROJECT_SOURCE_DIR}/tools/windows")

add_custom_command(OUTPUT "${PAUZIO_WINDOWS_FOLDER}/pauzio.exe"
    COMMAND bash "${_tools}/deploy.sh" "$<TARGET_FILE:pauzio>" "${PAUZIO_QT_PREFIX}" "${PAUZIO_WINDOWS_FOLDER}"
    DEPENDS pauzio "${_tools}/deploy.sh"
    COMMENT "Gathering the program's folder" VERBATIM)
add_custom_command(OUTPUT "${PAUZIO_ZIP_FILE}"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${PAUZIO_ZIP_FILE}"
    COMMAND "${CMAKE_COMMAND}" -E tar cf "${PAUZIO_ZIP_FILE}" --format=zip pauzio
    WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
    DEPENDS "${PAUZIO_WINDOWS_FOLDER}/pauzio.exe"
    COMMENT "Packing the portable zip" VERBATIM)

set(PAUZIO_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
if(NOT "${PROJECT_VERSION_PATCH}" STREQUAL "")
    set(PAUZIO_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
endif()
if(NOT "${PROJECT_VERSION_TWEAK}" STREQUAL "")
    set(PAUZIO_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${PROJECT_VERSION_TWEAK}")
endif()
set(PAUZIO_ICON_FILE "${PROJECT_SOURCE_DIR}/assets/pauzio.ico")
set(PAUZIO_INSTALL_LIST "${PROJECT_BINARY_DIR}/installer/install_files.nsh")
set(PAUZIO_UNINSTALL_LIST "${PROJECT_BINARY_DIR}/installer/uninstall_files.nsh")
configure_file("${PROJECT_SOURCE_DIR}/assets/windows/pauzio.nsi.in" "${PROJECT_BINARY_DIR}/installer/pauzio.nsi" @ONLY)
add_custom_command(OUTPUT "${PAUZIO_SETUP_FILE}"
    COMMAND bash "${_tools}/installer.sh" "${PROJECT_BINARY_DIR}/installer/pauzio.nsi" "${PAUZIO_WINDOWS_FOLDER}"
            "${PAUZIO_INSTALL_LIST}" "${PAUZIO_UNINSTALL_LIST}"
    DEPENDS "${PAUZIO_WINDOWS_FOLDER}/pauzio.exe" "${_tools}/installer.sh"
            "${PROJECT_SOURCE_DIR}/assets/windows/pauzio.nsi.in"
    COMMENT "Building the installer" VERBATIM)

add_custom_target(windows_package ALL DEPENDS "${PAUZIO_ZIP_FILE}" "${PAUZIO_SETUP_FILE}")
