# The web build (tools/web.sh builds it with emscripten): the page index.html, its script, the
# WebAssembly and the preloaded data, all in ASTRO_WEB_SITE_DIR.
if(NOT EMSCRIPTEN)
  return()
endif()

set(ASTRO_WEB_DATA "" CACHE PATH
    "A folder holding the assets/ and levels/ the page preloads (tools/web.sh makes it)")
set(ASTRO_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the built page goes")
if(NOT IS_DIRECTORY "${ASTRO_WEB_DATA}/assets" OR NOT IS_DIRECTORY "${ASTRO_WEB_DATA}/levels")
  message(FATAL_ERROR "ASTRO_WEB_DATA=${ASTRO_WEB_DATA} needs assets/ and levels/ (run tools/web.sh)")
endif()

set(_web "${CMAKE_SOURCE_DIR}/src/platform/web")
set_target_properties(astronauta PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${ASTRO_WEB_SITE_DIR}")
# The library functions the page's script calls, beyond those the game's own code brings in.
file(WRITE "${CMAKE_BINARY_DIR}/web-library-functions.txt"
     "[\"$autoResumeAudioContext\",\"$dynCall\"]")
target_link_options(astronauta PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=[callMain,FS,IDBFS,UTF8ToString]
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.txt"
  -lidbfs.js
  "--shell-file=${_web}/shell.html"
  "--pre-js=${_web}/page.js"
  "--preload-file=${ASTRO_WEB_DATA}/assets@/assets"
  "--preload-file=${ASTRO_WEB_DATA}/levels@/levels")
set_property(TARGET astronauta APPEND PROPERTY LINK_DEPENDS "${_web}/shell.html" "${_web}/page.js")
file(GLOB_RECURSE _astro_web_data CONFIGURE_DEPENDS "${ASTRO_WEB_DATA}/*")
set_property(TARGET astronauta APPEND PROPERTY LINK_DEPENDS ${_astro_web_data})
# The static Vorbis libraries under the one pkg-config names for the desktop's shared ones.
pkg_check_modules(ASTRO_WEB_VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
target_link_libraries(astronauta PRIVATE PkgConfig::ASTRO_WEB_VORBIS)
