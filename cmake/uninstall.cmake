# cmake -DMANIFEST=BUILD/install_manifest.txt -P cmake/uninstall.cmake: removes
# every file that the install wrote, then brings the desktop's caches up to
# date (or removes them when nothing is left for them).
include(${CMAKE_CURRENT_LIST_DIR}/desktop-databases.cmake)

if(NOT EXISTS "${MANIFEST}")
  message(STATUS "uninstall: no ${MANIFEST}, nothing installed from this build")
  return()
endif()
file(STRINGS "${MANIFEST}" files)
set(data "")
foreach(path IN LISTS files)
  if(path MATCHES "^(.*)/mime/packages/cuprex\\.xml$")
    set(data "${CMAKE_MATCH_1}")
  endif()
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
  endif()
endforeach()
if(data)
  cuprex_refresh_desktop("${data}")
endif()
