# The interface's fonts: DejaVu Sans (fonts-dejavu-core) for small text and Comfortaa
# (fonts-comfortaa) for titles and buttons, found on the system at configure time and copied
# with their licences into the build's assets/fonts.
set(ASTRO_FONT_DIRS
  /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF /usr/share/fonts/dejavu
  /usr/share/fonts/truetype/comfortaa /usr/share/fonts/opentype/comfortaa /usr/share/fonts/comfortaa)
set(ASTRO_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf Comfortaa-Regular.ttf Comfortaa-Bold.ttf)
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/assets/fonts")
foreach(font ${ASTRO_FONTS})
  string(MAKE_C_IDENTIFIER "ASTRO_FONT_${font}" var)
  find_file(${var} NAMES ${font} PATHS ${ASTRO_FONT_DIRS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "Font ${font} not found (looked in ${ASTRO_FONT_DIRS}); run tools/setup.sh to install fonts-dejavu-core and fonts-comfortaa")
  endif()
  configure_file("${${var}}" "${CMAKE_BINARY_DIR}/assets/fonts/${font}" COPYONLY)
endforeach()
foreach(package fonts-dejavu-core fonts-comfortaa)
  if(EXISTS "/usr/share/doc/${package}/copyright")
    configure_file("/usr/share/doc/${package}/copyright" "${CMAKE_BINARY_DIR}/assets/fonts/LICENSE-${package}.txt" COPYONLY)
  endif()
endforeach()
