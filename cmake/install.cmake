# Installing on Linux like any desktop program (cmake --install, relocatable with --prefix and
# DESTDIR): the game, its content, the launcher that gives each user a game folder of their own,
# the menu entry, the icon, the AppStream data, the man page and the notices; and the Debian package
# and the RPM (CPack).
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

include(GNUInstallDirs)

set(VEXT_PACKAGE bystroe-chtenie)
set(VEXT_APP_ID org.vext.BystroeChtenie)
# What only whoever publishes the packages knows: each is left out of the packages while unset.
set(VEXT_HOMEPAGE "" CACHE STRING "The game's web page, for AppStream and the packages' Homepage/URL")
set(VEXT_SCREENSHOTS_URL "" CACHE STRING
    "Where the pictures of docs/ are published (their folder's address), for AppStream's screenshots")
set(VEXT_MAINTAINER "" CACHE STRING
    "The packages' maintainer, as «Name <address>»; unset: whoever builds them (DEBFULLNAME and DEBEMAIL)")
set(VEXT_DEVELOPER "Bystroe Chtenie developers" CACHE STRING "Who makes the game")
# A build folder configured when these had placeholder defaults still holds them: cleared.
foreach(vext_setting IN ITEMS VEXT_HOMEPAGE VEXT_SCREENSHOTS_URL VEXT_MAINTAINER)
    if("${${vext_setting}}" MATCHES "example\\.org")
        set_property(CACHE ${vext_setting} PROPERTY VALUE "")
    endif()
endforeach()
# The program and its art are GPL-3.0-or-later (LICENSE); the pictures are drawn from the emoji font
# (OFL, content/LICENSE-emoji.txt).
set(VEXT_LICENSE "GPL-3.0-or-later AND OFL-1.1" CACHE STRING "SPDX licence expression of the game")

set(vext_libexec_dir ${CMAKE_INSTALL_LIBEXECDIR}/${VEXT_PACKAGE})
set(vext_data_dir ${CMAKE_INSTALL_DATADIR}/${VEXT_PACKAGE})
set(vext_packaging ${PROJECT_SOURCE_DIR}/packaging/linux)
set(vext_generated ${PROJECT_BINARY_DIR}/packaging)
set(vext_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${VEXT_PACKAGE})
# The day of this version, for AppStream and the Debian changelog.
set(VEXT_RELEASE_DATE 2026-12-16)
set(VEXT_RELEASE_DATE_RFC2822 "Wed, 16 Dec 2026 00:00:00 +0000")

install(TARGETS PVext RUNTIME DESTINATION ${vext_libexec_dir})
install(TARGETS vext_sound LIBRARY DESTINATION ${vext_libexec_dir}) # PVext loads it from its own folder
# The emoji font's licence goes with the other notices; the launcher's copy of the content needs none.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${vext_data_dir}/content PATTERN ".*" EXCLUDE
        PATTERN LICENSE-emoji.txt EXCLUDE)
install(FILES ${vext_packaging}/copyright ${PROJECT_SOURCE_DIR}/content/LICENSE-emoji.txt DESTINATION ${vext_doc_dir})

# The launcher finds the program and the content relative to its own place, so the installed tree
# works wherever it is put.
file(RELATIVE_PATH VEXT_RELATIVE_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/${VEXT_PACKAGE}/PVext)
file(RELATIVE_PATH VEXT_RELATIVE_CONTENT ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/${VEXT_PACKAGE}/content)
configure_file(${vext_packaging}/bystroe-chtenie.in ${vext_generated}/bystroe-chtenie @ONLY)
install(PROGRAMS ${vext_generated}/bystroe-chtenie DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${vext_packaging}/bystroe-chtenie.desktop.in ${vext_generated}/${VEXT_APP_ID}.desktop COPYONLY)
# The second menu entry «Успехи»: the players' progress reports in the browser.
configure_file(${vext_packaging}/bystroe-chtenie-report.desktop.in ${vext_generated}/${VEXT_APP_ID}.Report.desktop
               COPYONLY)
# The third: the grown-ups' window for the words and pictures.
configure_file(${vext_packaging}/bystroe-chtenie-words.desktop.in ${vext_generated}/${VEXT_APP_ID}.Words.desktop
               COPYONLY)
# The homepage and the screenshots are named only where they are published.
set(vext_metainfo_homepage "")
if(VEXT_HOMEPAGE)
    set(vext_metainfo_homepage "<url type=\"homepage\">${VEXT_HOMEPAGE}</url>")
endif()
set(vext_metainfo_screenshots "")
if(VEXT_SCREENSHOTS_URL)
    configure_file(${vext_packaging}/metainfo-screenshots.xml.in ${vext_generated}/metainfo-screenshots.xml @ONLY)
    file(READ ${vext_generated}/metainfo-screenshots.xml vext_metainfo_screenshots)
    string(STRIP "${vext_metainfo_screenshots}" vext_metainfo_screenshots)
endif()
# (A field left out leaves no blank line behind.)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vext_packaging}/metainfo.xml.in
                                                              ${vext_packaging}/metainfo-screenshots.xml.in)
file(READ ${vext_packaging}/metainfo.xml.in vext_metainfo)
string(CONFIGURE "${vext_metainfo}" vext_metainfo @ONLY)
string(REGEX REPLACE "\n[ ]*\n" "\n" vext_metainfo "${vext_metainfo}")
file(CONFIGURE OUTPUT ${vext_generated}/${VEXT_APP_ID}.metainfo.xml CONTENT "${vext_metainfo}")
install(FILES ${vext_generated}/${VEXT_APP_ID}.desktop ${vext_generated}/${VEXT_APP_ID}.Report.desktop
              ${vext_generated}/${VEXT_APP_ID}.Words.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vext_generated}/${VEXT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${vext_packaging}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Man pages are shipped compressed, as Debian does (gzip -n: the same bytes on every build).
find_program(VEXT_GZIP gzip REQUIRED)
set(vext_man_pages)
foreach(page IN ITEMS bystroe-chtenie.6 bystroe-chtenie.ru.6)
    add_custom_command(OUTPUT ${vext_generated}/${page}.gz
        COMMAND ${VEXT_GZIP} -9nc ${vext_packaging}/${page} > ${vext_generated}/${page}.gz
        DEPENDS ${vext_packaging}/${page}
        VERBATIM)
    list(APPEND vext_man_pages ${vext_generated}/${page}.gz)
endforeach()
add_custom_target(vext_man_pages ALL DEPENDS ${vext_man_pages})
install(FILES ${vext_generated}/bystroe-chtenie.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${vext_generated}/bystroe-chtenie.ru.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man6
        RENAME bystroe-chtenie.6.gz)

# The packages: cmake --build BUILD --target package makes the Debian one, cpack -G RPM in BUILD the
# RPM. The maintainer, unset, is whoever builds them, named as Debian's own tools name them.
set(vext_maintainer "${VEXT_MAINTAINER}")
if(NOT vext_maintainer)
    set(vext_builder_address "$ENV{DEBEMAIL}")
    if(NOT vext_builder_address)
        set(vext_builder_address "$ENV{EMAIL}")
    endif()
    execute_process(COMMAND id -un OUTPUT_VARIABLE vext_builder OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(vext_builder_name "$ENV{DEBFULLNAME}")
    if(NOT vext_builder_name)
        set(vext_builder_name "${vext_builder}")
    endif()
    if(NOT vext_builder_address)
        cmake_host_system_information(RESULT vext_host QUERY HOSTNAME)
        set(vext_builder_address "${vext_builder}@${vext_host}")
    endif()
    set(vext_maintainer "${vext_builder_name} <${vext_builder_address}>")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VEXT_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${VEXT_DEVELOPER})
set(CPACK_PACKAGE_CONTACT ${vext_maintainer})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reading game for children (Быстрое чтение)")
# Lines of at most 80 characters, as the package tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A full-screen game for children learning to read quickly: a round flashes one\n"
    "to five Russian words for a few seconds, then the child clicks their pictures\n"
    "among twelve. Two players keep their score in their own game folder, and a\n"
    "teacher can add words and pictures.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Run by cpack once the files are staged: the Debian changelog, which names the maintainer given
# to cpack (cpack -D CPACK_DEBIAN_PACKAGE_MAINTAINER=… changes both).
configure_file(${PROJECT_SOURCE_DIR}/cmake/package-debian-only.cmake.in ${vext_generated}/package-debian-only.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${vext_generated}/package-debian-only.cmake)

# Debian: the libraries the program links to are found by dpkg-shlibdeps; what it loads only at run
# time is named here.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${vext_maintainer})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
if(VEXT_HOMEPAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VEXT_HOMEPAGE})
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text falls back to DejaVu Sans where Tahoma is missing; a box names a problem with the game folder;
# Qt's translations put the words window's file dialog in Russian; the words are said through Speech
# Dispatcher by Qt's plugin for it (loaded at run time), with whatever Russian voice the system has.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-speech-speechd-plugin")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity | kdialog, qt6-translations-l10n")

# RPM, for the RPM-based distributions: the libraries by their sonames (rpmbuild's automatic
# requirements, as libQt6Widgets.so.6()(64bit)), which every such distribution provides under its own
# package names; the font by the names those distributions give it.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_SUMMARY "Reading game for children (Быстрое чтение)")
set(CPACK_RPM_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RPM_PACKAGE_LICENSE ${VEXT_LICENSE})
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Games")
if(VEXT_HOMEPAGE)
    set(CPACK_RPM_PACKAGE_URL ${VEXT_HOMEPAGE})
endif()
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_AUTOPROV OFF) # the sound module is the program's own, not a library to offer
set(CPACK_RPM_PACKAGE_REQUIRES "(dejavu-sans-fonts or dejavu-fonts or fonts-ttf-dejavu)")
set(CPACK_PACKAGE_RELOCATABLE OFF)
# The packager (CPack's RPM recipe has no field for it), and no /usr/lib/.build-id links: they
# are for debug packages, which this one has none of.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${vext_maintainer}\n%define _build_id_links none")
# Folders the system owns: the package puts files into them but does not claim them.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/libexec /usr/share/applications /usr/share/metainfo /usr/share/icons /usr/share/icons/hicolor
    /usr/share/man /usr/share/man/man6 /usr/share/man/ru /usr/share/man/ru/man6)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
    list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
         /usr/share/icons/hicolor/${size}x${size} /usr/share/icons/hicolor/${size}x${size}/apps)
endforeach()
include(CPack)
