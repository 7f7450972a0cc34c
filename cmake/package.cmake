# The Debian package (make deb: cpack -G DEB in a build of its own with
# CUPREX_DEB=ON and the prefix /usr) and the AppStream metadata that every
# install of the window program carries. Included from CMakeLists.txt after
# the install rules of the programs.

# Where the project lives, and the AppStream ID made from it (reverse domain
# name, as AppStream wants one).
set(CUPREX_HOMEPAGE "https://c-seed-dfa58ca1.example/cuprex")
set(CUPREX_APP_ID "example.c_seed_dfa58ca1.cuprex")
set(CUPREX_MAINTAINER "cuprex maintainers <maintainers@users.noreply.c-seed-dfa58ca1.example>")

if(CUPREX_SDL)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/cuprex.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/${CUPREX_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${CUPREX_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
endif()

if(NOT CUPREX_DEB)
  return()
endif()

# Debian's policy: manual pages and the changelog compressed with gzip -9n
# (no name or time stamp, so the package is the same from build to build),
# the licence in the machine-readable copyright format.
find_program(GZIP gzip REQUIRED)
set(CUPREX_DEB_DIR ${CMAKE_BINARY_DIR}/deb)
set(CUPREX_DEB_OUTPUTS)
foreach(source docs/cuprex.1 docs/cuprex-replay.1 packaging/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${CUPREX_DEB_DIR}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CUPREX_DEB_DIR}
    COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${GZIP} ${CMAKE_SOURCE_DIR}/${source}
            ${CUPREX_DEB_DIR}/${name}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND CUPREX_DEB_OUTPUTS ${CUPREX_DEB_DIR}/${name}.gz)
endforeach()
add_custom_target(deb_files ALL DEPENDS ${CUPREX_DEB_OUTPUTS})
install(FILES ${CUPREX_DEB_DIR}/cuprex.1.gz ${CUPREX_DEB_DIR}/cuprex-replay.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CUPREX_DEB_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

file(READ ${CMAKE_SOURCE_DIR}/LICENSE CUPREX_LICENSE_TEXT)
string(REGEX REPLACE "\n+$" "" CUPREX_LICENSE_TEXT "${CUPREX_LICENSE_TEXT}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" CUPREX_COPYRIGHT_LINE "${CUPREX_LICENSE_TEXT}")
set(CUPREX_COPYRIGHT_HOLDERS "${CMAKE_MATCH_1}")
# The licence's text after its title and copyright line, each line indented
# by one space and blank lines as " .".
string(REGEX REPLACE "^[^\n]*\n\nCopyright[^\n]*\n\n" "" CUPREX_LICENSE_BODY "${CUPREX_LICENSE_TEXT}")
string(REGEX REPLACE "\n\n" "\n.\n" CUPREX_LICENSE_BODY "${CUPREX_LICENSE_BODY}")
string(REGEX REPLACE "\n" "\n " CUPREX_LICENSE_BODY " ${CUPREX_LICENSE_BODY}")
file(WRITE ${CUPREX_DEB_DIR}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: cuprex\n"
  "Upstream-Contact: ${CUPREX_MAINTAINER}\n"
  "Source: ${CUPREX_HOMEPAGE}\n"
  "\n"
  "Files: *\n"
  "Copyright: ${CUPREX_COPYRIGHT_HOLDERS}\n"
  "License: MIT\n"
  "${CUPREX_LICENSE_BODY}\n")
install(FILES ${CUPREX_DEB_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The sections that dh_strip takes away too (the compiler's name and version).
set(CUPREX_DEB_PROGRAMS cuprex-replay)
if(CUPREX_SDL)
  list(APPEND CUPREX_DEB_PROGRAMS cuprex)
endif()
foreach(program ${CUPREX_DEB_PROGRAMS})
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
    --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\"
    COMMAND_ERROR_IS_FATAL ANY)")
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cuprex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${CUPREX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for printed-circuit-board drawings")
# The extended description (the summary is its first line): lines of at
# most 80 characters, which cpack indents; "." for a blank line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "cuprex draws boards of points, straight connections between them, named
groups nested inside one another, and outlines that belong to groups, on a
640 x 480 screen of 16 colours with the mouse and the keyboard. Boards are
kept in CUP text files and export as Gerber, Excellon drill, SVG and PNG.
.
The package holds the editor in an SDL2 window (cuprex) and the same editor
without a window, driven by a script (cuprex-replay).")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CUPREX_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# DESTDIR set: the install rules leave the desktop's caches to the
# triggers of the packages that own them.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
