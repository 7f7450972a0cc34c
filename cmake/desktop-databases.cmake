# The desktop's caches under a data directory (PREFIX/share): the shared MIME
# database, the desktop entries' MIME cache and the hicolor icon cache. Each
# is rebuilt when its tool exists and something is left to index, and
# removed when nothing is: an uninstall from a prefix of its own leaves no
# file behind.

function(cuprex_refresh_mime data)
  set(packages ${data}/mime/packages)
  file(GLOB sources ${packages}/*.xml)
  find_program(UPDATE_MIME update-mime-database)
  if(sources AND UPDATE_MIME)
    execute_process(COMMAND ${UPDATE_MIME} ${data}/mime)
  elseif(NOT sources AND EXISTS ${data}/mime)
    # Everything but the packages directory is generated from it.
    file(GLOB generated ${data}/mime/*)
    list(REMOVE_ITEM generated ${packages})
    if(generated)
      file(REMOVE_RECURSE ${generated})
    endif()
  endif()
endfunction()

function(cuprex_refresh_applications data)
  file(GLOB entries ${data}/applications/*.desktop)
  find_program(UPDATE_DESKTOP update-desktop-database)
  if(entries AND UPDATE_DESKTOP)
    execute_process(COMMAND ${UPDATE_DESKTOP} -q ${data}/applications)
  elseif(NOT entries)
    file(REMOVE ${data}/applications/mimeinfo.cache)
  endif()
endfunction()

function(cuprex_refresh_icons data)
  set(theme ${data}/icons/hicolor)
  file(GLOB_RECURSE icons ${theme}/*.png ${theme}/*.svg)
  find_program(UPDATE_ICONS gtk-update-icon-cache)
  if(icons AND UPDATE_ICONS)
    execute_process(COMMAND ${UPDATE_ICONS} -q -t -f ${theme})
  elseif(NOT icons)
    file(REMOVE ${theme}/icon-theme.cache)
  endif()
endfunction()

function(cuprex_refresh_desktop data)
  cuprex_refresh_mime(${data})
  cuprex_refresh_applications(${data})
  cuprex_refresh_icons(${data})
endfunction()
