# Installing the portable tree and packing it for Debian. Included once, at the end of the top
# CMakeLists.txt, when every target exists.
#
# `cmake --install build --prefix P` lays out:
#   P/lib/hb7210/Version.ini, installed-copy    the installation root (never written to)
#   P/lib/hb7210/V700/hb7210, hb7210ctl, ...    the program folder, with its pictures
#   P/bin/hb7210, hb7210ctl, hb7210-sim         links into the program folder
#   P/share/...                                 desktop entry, icons, MIME type, AppStream
#                                               metainfo, manual pages, bash completion
#   P/share/doc/hb7210/copyright, changelog.gz  licence and history, as Debian keeps them
#   P/lib/udev/rules.d/60-hb7210-cables.rules   programming cables to group dialout
# `cpack -G DEB` in the build folder packs the same with P = /usr.

set(HB_INSTALL_ROOT lib/hb7210)
get_filename_component(HB_PROGRAM_FOLDER ${HB_PROGRAM_DIR} NAME)
set(HB_INSTALL_PROGRAM_DIR ${HB_INSTALL_ROOT}/${HB_PROGRAM_FOLDER})
set(HB_DESKTOP_FILES ${CMAKE_SOURCE_DIR}/dist-files/desktop)
set(HB_APP_ID org.hb7210.programmer)

# ---- The portable tree ----
set(HB_PROGRAMS)
foreach(program hb7210 hb7210ctl hb7210-sim)
    if(TARGET ${program})
        list(APPEND HB_PROGRAMS ${program})
    endif()
endforeach()
install(TARGETS ${HB_PROGRAMS} RUNTIME DESTINATION ${HB_INSTALL_PROGRAM_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist-files/Version.ini ${HB_DESKTOP_FILES}/installed-copy
        DESTINATION ${HB_INSTALL_ROOT})
# The splash pictures, and the Init/ and PIC/ folders when the source tree has them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/dist-files/${HB_PROGRAM_FOLDER}/
        DESTINATION ${HB_INSTALL_PROGRAM_DIR})

if(NOT UNIX OR APPLE)
    return()
endif()

# Links in bin/, relative so that the whole prefix can move. The programs find their tree
# through the link: the system reports the executable's real path.
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    foreach(program ${HB_PROGRAMS})
        message(STATUS \"Installing: \${bin}/\${program}\")
        file(CREATE_LINK ../${HB_INSTALL_PROGRAM_DIR}/\${program} \"\${bin}/\${program}\" SYMBOLIC)
    endforeach()
")

# ---- Desktop integration ----
install(FILES ${HB_DESKTOP_FILES}/${HB_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${HB_DESKTOP_FILES}/${HB_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${HB_DESKTOP_FILES}/hb7210-data.xml DESTINATION share/mime/packages)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${HB_DESKTOP_FILES}/icons/hb7210-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME hb7210.png)
endforeach()
install(FILES ${HB_DESKTOP_FILES}/icons/hb7210.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${HB_DESKTOP_FILES}/60-hb7210-cables.rules DESTINATION lib/udev/rules.d)
install(FILES ${CMAKE_SOURCE_DIR}/dist-files/completion/hb7210ctl
        DESTINATION share/bash-completion/completions)

# ---- Manual pages, from their scdoc sources ----
find_program(HB_SCDOC scdoc)
if(HB_SCDOC)
    set(pages)
    foreach(page hb7210 hb7210ctl hb7210-sim)
        set(source ${CMAKE_SOURCE_DIR}/docs/man/${page}.1.scd)
        set(roff ${CMAKE_BINARY_DIR}/man/${page}.1)
        set(output ${roff}.gz)
        add_custom_command(
            OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
            COMMAND sh -c "\"$0\" < \"$1\" > \"$2\"" ${HB_SCDOC} ${source} ${roff}
            # -n: no name or time in the header, so the same page packs to the same bytes.
            COMMAND gzip -9nf ${roff}
            DEPENDS ${source}
            COMMENT "Manual page ${page}(1)"
            VERBATIM)
        list(APPEND pages ${output})
    endforeach()
    add_custom_target(hb_man ALL DEPENDS ${pages})
    install(FILES ${pages} DESTINATION share/man/man1)
else()
    message(STATUS "scdoc not found: the manual pages are not built or installed")
endif()

# ---- Licence and history ----
# The licence's full text is the system's own (/usr/share/common-licenses/GPL-3), which the
# copyright file names.
set(HB_DOC_DIR share/doc/hb7210)
install(FILES ${CMAKE_SOURCE_DIR}/dist-files/debian/copyright DESTINATION ${HB_DOC_DIR})
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
    OUTPUT ${changelog}
    # -n: no name or time in the header, so the same text packs to the same bytes.
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/dist-files/debian/changelog
            ${changelog}
    DEPENDS ${CMAKE_SOURCE_DIR}/dist-files/debian/changelog
    COMMENT "Package changelog"
    VERBATIM)
add_custom_target(hb_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${HB_DOC_DIR})

# ---- The Debian package ----
set(CPACK_PACKAGE_NAME hb7210)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "HB-7210 programmer developers")
# The Maintainer field. The project has no mail address yet; .invalid says so.
set(CPACK_PACKAGE_CONTACT "HB-7210 programmer developers <developers@hb7210.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for the HB-7210 HF radio")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads the configuration of an HB-7210 radio over a serial programming cable,
edits its channel groups, optional features and message texts, keeps it in
data files and writes it back to the radio. English and Chinese.
hb7210 is the desktop program, hb7210ctl the command line and hb7210-sim a
simulated radio on a pseudo-terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not libraries, so not found by shlibdeps: Qt's own Chinese texts (the file dialogs) and a
# font with Chinese characters.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
