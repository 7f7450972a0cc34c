# The web build (make web): cuprex.wasm for wasm32-wasi, no SDL, no libpng,
# no iconv. The core sources are the desktop build's; the web backend, the
# page's entry point and stand-ins for what wasi-libc lacks replace the
# window and the replay driver. Included from CMakeLists.txt when the
# toolchain is cmake/wasm32-wasi.cmake.

set(CUPREX_WEB_SOURCES ${CUPREX_CORE_SOURCES})
# Screenshots need libpng and belong to the replay driver, as its backend does;
# a page has no standard descriptors to open at start. The exported PNG and
# Print Screen's are written by platform/web/png_file_web.cpp and
# screenshot_web.cpp instead of libpng.
# The fab order's zip is made by the page's script (platform/web/zip_archive_web.cpp).
list(FILTER CUPREX_WEB_SOURCES EXCLUDE REGEX
  ".*/platform/(sdl/.*|screenshot\\.cpp|png_file\\.cpp|zip_archive\\.cpp|headless_backend\\.cpp|std_descriptors\\.cpp)$")

add_executable(cuprex ${CMAKE_SOURCE_DIR}/src/app/web_main.cpp ${CUPREX_WEB_SOURCES})
target_include_directories(cuprex PRIVATE ${CMAKE_SOURCE_DIR}/src)
# wasi-libc keeps signal(), getpid() and mmap() behind these switches; the
# shared files use them only for what has no meaning in a page (SIGPIPE, a
# seed, a paging hint); wasi_missing.h declares what it has not at all.
target_compile_definitions(cuprex PRIVATE
  _WASI_EMULATED_SIGNAL _WASI_EMULATED_GETPID _WASI_EMULATED_MMAN)
# Features every browser of the last years has: float-to-int conversion
# without range checks, sign extension; and the whole program optimised as one.
set(CUPREX_WASM_FEATURES -mnontrapping-fptoint -msign-ext -flto)
target_compile_options(cuprex PRIVATE -fno-exceptions ${CUPREX_WASM_FEATURES}
  -include ${CMAKE_SOURCE_DIR}/src/platform/web/wasi_missing.h)
target_link_libraries(cuprex PRIVATE wasi-emulated-signal wasi-emulated-getpid)
# A reactor (src/app/web_main.cpp says why), a stack of 1 MiB (the default is 64 KiB), memory that grows as boards do,
# and nothing linked that no export reaches.
target_link_options(cuprex PRIVATE ${CUPREX_WASM_FEATURES} -mexec-model=reactor
  -Wl,-z,stack-size=1048576 -Wl,--gc-sections -Wl,--strip-debug)
set_target_properties(cuprex PROPERTIES SUFFIX .wasm)

# The linked module is cuprex-linked.wasm; wasm-opt makes the page's cuprex.wasm
# from it, with the imports that may suspend the program turned into points
# where its stack is put aside and taken up again. The page learns the same
# list from suspending.js.
set_target_properties(cuprex PROPERTIES OUTPUT_NAME cuprex-linked)
set(CUPREX_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where make web puts the page")
set(CUPREX_SUSPENDING_IMPORTS
  cuprex.wait_input cuprex.yield
  wasi_snapshot_preview1.fd_sync wasi_snapshot_preview1.fd_datasync
  wasi_snapshot_preview1.fd_close wasi_snapshot_preview1.path_rename
  wasi_snapshot_preview1.path_unlink_file wasi_snapshot_preview1.path_create_directory
  wasi_snapshot_preview1.path_remove_directory)
list(JOIN CUPREX_SUSPENDING_IMPORTS "," CUPREX_SUSPENDING_LIST)
list(JOIN CUPREX_SUSPENDING_IMPORTS "', '" CUPREX_SUSPENDING_JS)
file(GENERATE OUTPUT ${CUPREX_WEB_OUT}/suspending.js CONTENT
  "// Written by cmake/web.cmake: the imports that wasm-opt --asyncify was told may suspend.\nexport const SUSPENDING = ['${CUPREX_SUSPENDING_JS}'];\n")
find_program(WASM_OPT wasm-opt REQUIRED)
add_custom_command(OUTPUT ${CUPREX_WEB_OUT}/cuprex.wasm
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CUPREX_WEB_OUT}
  COMMAND ${WASM_OPT} $<TARGET_FILE:cuprex> --asyncify
          --pass-arg=asyncify-imports@${CUPREX_SUSPENDING_LIST} -O2
          -o ${CUPREX_WEB_OUT}/cuprex.wasm
  DEPENDS cuprex
  COMMENT "wasm-opt --asyncify: cuprex.wasm")
# The page takes the module from cuprex-wasm.js, a script module whose one
# export is cuprex.wasm in base64: a script module is loaded before the page's
# load event, so the page compiles the module and draws the first screen
# before it (a fetch would come after), and a screenshot taken at the load
# event shows the editor.
find_program(BASE64 base64 REQUIRED)
add_custom_command(OUTPUT ${CUPREX_WEB_OUT}/cuprex-wasm.js
  COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/wasm-module.sh ${BASE64} ${CUPREX_WEB_OUT}/cuprex.wasm
          ${CUPREX_WEB_OUT}/cuprex-wasm.js
  DEPENDS ${CUPREX_WEB_OUT}/cuprex.wasm ${CMAKE_SOURCE_DIR}/cmake/wasm-module.sh)
# The page's files from src/platform/web/ and its icons from desktop/.
set(CUPREX_PAGE_FILES index.html page.js asyncify.js storage.js wasi.js sw.js manifest.webmanifest)
set(CUPREX_PAGE_SOURCES)
foreach(name ${CUPREX_PAGE_FILES})
  list(APPEND CUPREX_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/web/${name})
endforeach()
list(APPEND CUPREX_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/desktop/cuprex.svg
  ${CMAKE_SOURCE_DIR}/desktop/icons/cuprex-256.png)
set(CUPREX_PAGE_OUTPUTS)
foreach(source ${CUPREX_PAGE_SOURCES})
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${CUPREX_WEB_OUT}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${CUPREX_WEB_OUT}/${name}
    DEPENDS ${source})
  list(APPEND CUPREX_PAGE_OUTPUTS ${CUPREX_WEB_OUT}/${name})
endforeach()
# fflate zips the fab order in the page; make web installs it from the npm
# registry (src/platform/web/package-lock.json pins it).
set(CUPREX_FFLATE ${CMAKE_SOURCE_DIR}/src/platform/web/node_modules/fflate/esm/browser.js)
if(NOT EXISTS ${CUPREX_FFLATE})
  message(FATAL_ERROR "${CUPREX_FFLATE} is missing: make web installs it (npm ci --prefix src/platform/web)")
endif()
add_custom_command(OUTPUT ${CUPREX_WEB_OUT}/fflate.js
  COMMAND ${CMAKE_COMMAND} -E copy ${CUPREX_FFLATE} ${CUPREX_WEB_OUT}/fflate.js
  DEPENDS ${CUPREX_FFLATE})
list(APPEND CUPREX_PAGE_OUTPUTS ${CUPREX_WEB_OUT}/fflate.js)
# What the service worker (sw.js) keeps for the page to start offline: every
# file the page loads.
set(CUPREX_PRECACHE ./ suspending.js cuprex-wasm.js)
foreach(output ${CUPREX_PAGE_OUTPUTS})
  get_filename_component(name ${output} NAME)
  if(NOT name STREQUAL "sw.js")
    list(APPEND CUPREX_PRECACHE ${name})
  endif()
endforeach()
list(JOIN CUPREX_PRECACHE "', '" CUPREX_PRECACHE_JS)
file(GENERATE OUTPUT ${CUPREX_WEB_OUT}/precache.js CONTENT
  "// Written by cmake/web.cmake: the files the service worker keeps for the page.\nself.PAGE_FILES = ['${CUPREX_PRECACHE_JS}'];\n")
add_custom_target(page ALL DEPENDS ${CUPREX_WEB_OUT}/cuprex.wasm ${CUPREX_WEB_OUT}/cuprex-wasm.js
  ${CUPREX_PAGE_OUTPUTS})
