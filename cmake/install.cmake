# Installing the game (cmake --install) with the GNU directory layout, and its Debian package
# (cpack -G DEB). The binary finds its data at the same place relative to itself, so an
# installed tree or an unpacked package runs from any folder.
include(GNUInstallDirs)

set(ASTRO_APP_ID "com.kovani.astronauta")
set(ASTRO_RELEASE_DATE "2026-12-24")
set(ASTRO_HOMEPAGE "https://play.google.com/store/apps/details?id=com.kovani.astronauta" CACHE STRING
    "The game's home page, named in the package and the AppStream file")
set(ASTRO_SCREENSHOTS_URL "https://kovani.github.io/astronauta/docs" CACHE STRING
    "Where the screenshots of docs/ are published, for the AppStream file")
set(ASTRO_MAINTAINER "Kovani Games <astronauta@kovani.games>" CACHE STRING "The Debian package's maintainer")

set(ASTRO_DATA_DESTINATION "${CMAKE_INSTALL_DATADIR}/astronauta")
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  file(RELATIVE_PATH _astro_data_rel "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/astronauta")
else()
  file(RELATIVE_PATH _astro_data_rel "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_DATADIR}/astronauta")
endif()
target_compile_definitions(astro_platform PUBLIC
  ASTRO_DATA_FROM_BINARY="${_astro_data_rel}" ASTRO_VERSION="${PROJECT_VERSION}")

# The launcher icon at the usual sizes, drawn from the same art as the game.
set(ASTRO_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
find_package(Python3 COMPONENTS Interpreter)
find_program(ASTRO_RSVG_CONVERT rsvg-convert)
if(Python3_Interpreter_FOUND AND ASTRO_RSVG_CONVERT)
  file(GLOB _astro_icon_art CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/art/*.py)
  add_custom_command(
    OUTPUT "${ASTRO_ICON_DIR}/${ASTRO_APP_ID}.svg"
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/art/build_art.py icon ${ASTRO_APP_ID}
            --art ${CMAKE_SOURCE_DIR}/art --out ${ASTRO_ICON_DIR}
    DEPENDS ${_astro_icon_art} ${CMAKE_SOURCE_DIR}/tools/art/build_art.py
    COMMENT "Drawing the launcher icon"
    VERBATIM)
  add_custom_target(astro_icons ALL DEPENDS "${ASTRO_ICON_DIR}/${ASTRO_APP_ID}.svg")
  install(FILES "${ASTRO_ICON_DIR}/${ASTRO_APP_ID}.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  install(DIRECTORY "${ASTRO_ICON_DIR}/hicolor/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
else()
  message(STATUS "install: python3 or rsvg-convert missing, the launcher icons are not installed")
endif()

configure_file(${CMAKE_SOURCE_DIR}/packaging/${ASTRO_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ASTRO_APP_ID}.metainfo.xml @ONLY)

install(TARGETS astronauta RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# Data: the generated pictures, sounds, music and fonts, then the sources' tables and
# animations, then the level maps with their tilesets and routes.
foreach(sub sprites sounds music)
  if(ASTRO_ASSETS_FROM)
    install(DIRECTORY "${ASTRO_ASSETS_FROM}/${sub}" DESTINATION "${ASTRO_DATA_DESTINATION}/assets")
  else()
    install(DIRECTORY "${ASTRO_ASSETS_DIR}/${sub}" DESTINATION "${ASTRO_DATA_DESTINATION}/assets")
  endif()
endforeach()
install(DIRECTORY "${ASTRO_ASSETS_DIR}/fonts" DESTINATION "${ASTRO_DATA_DESTINATION}/assets")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${ASTRO_DATA_DESTINATION}/assets")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/levels/" DESTINATION "${ASTRO_DATA_DESTINATION}/levels"
        FILES_MATCHING PATTERN "Fase_*.tmj" PATTERN "*.tsj" PATTERN "*.png" PATTERN "Fase_*.txt"
        PATTERN "test" EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ASTRO_APP_ID}.desktop
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ASTRO_APP_ID}.metainfo.xml
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/install.md ${CMAKE_SOURCE_DIR}/docs/credits.md
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The Debian package.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "astronauta")
set(CPACK_PACKAGE_VENDOR "Kovani Games")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D platform game: an astronaut runs, jumps and shoots through fourteen levels")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "An astronaut runs, double-jumps with its jet pack, shoots monsters and collects
the stars of fourteen levels. Keyboard, gamepad and on-screen controls; English,
Portuguese and Spanish.")
set(CPACK_PACKAGE_CONTACT "${ASTRO_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ASTRO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)
