# Regenerates the game's pictures and sounds from art/ into ${ASTRO_ASSETS_DIR}:
# texture atlases (sprites/), sound effects (sounds/) and the two music tracks (music/).
option(ASTRO_BUILD_ASSETS "Regenerate the atlases, sounds and music from art/" ON)
set(ASTRO_ASSETS_FROM "" CACHE PATH
    "Reuse the sprites, sounds and music of another build's assets folder instead of regenerating them")

set(ASTRO_ART_DIR "${CMAKE_SOURCE_DIR}/art")
if(EMSCRIPTEN)
  return()  # the web build preloads a desktop build's assets, made smaller (cmake/web.cmake)
endif()

# The tests read the generated assets, so they are built first (astro_tests is made later).
function(_astro_tests_need_assets)
  if(TARGET astro_tests AND TARGET astro_assets)
    add_dependencies(astro_tests astro_assets)
  endif()
  if(TARGET astro_tests)
    # the audio tests run the synthesiser and sequencer themselves and decode the music
    target_sources(astro_tests PRIVATE ${ASTRO_AUDIO_LIBRARY_SOURCES})
    target_include_directories(astro_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/art/audio)
    target_link_libraries(astro_tests PRIVATE PkgConfig::ASTRO_VORBIS)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _astro_tests_need_assets)
set(ASTRO_ART_TOOL "${CMAKE_SOURCE_DIR}/tools/art/build_art.py")
set(ASTRO_ART_WORK "${CMAKE_BINARY_DIR}/art-work")

# The sound synthesiser and music sequencer: always optimised and never sanitised, so the
# sanitizer build makes the same bytes in the same short time.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ASTRO_VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)
file(GLOB ASTRO_AUDIO_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/audio/*.cpp)
set(ASTRO_AUDIO_LIBRARY_SOURCES ${ASTRO_AUDIO_TOOL_SOURCES})
list(FILTER ASTRO_AUDIO_LIBRARY_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_executable(astro_audio ${ASTRO_AUDIO_TOOL_SOURCES})
target_link_libraries(astro_audio PRIVATE PkgConfig::ASTRO_VORBIS nlohmann_json::nlohmann_json
                      astro_warnings)
target_compile_options(astro_audio PRIVATE -O2 -fno-sanitize=all)
target_link_options(astro_audio PRIVATE -fno-sanitize=all)

if(ASTRO_ASSETS_FROM)
  foreach(sub sprites sounds music)
    if(NOT EXISTS "${ASTRO_ASSETS_FROM}/${sub}")
      message(FATAL_ERROR "ASTRO_ASSETS_FROM=${ASTRO_ASSETS_FROM} has no ${sub}/ folder; build it first")
    endif()
  endforeach()
  file(MAKE_DIRECTORY "${ASTRO_ASSETS_DIR}")
  add_custom_target(astro_assets ALL
    COMMAND ${CMAKE_COMMAND} -E create_symlink "${ASTRO_ASSETS_FROM}/sprites" "${ASTRO_ASSETS_DIR}/sprites"
    COMMAND ${CMAKE_COMMAND} -E create_symlink "${ASTRO_ASSETS_FROM}/sounds" "${ASTRO_ASSETS_DIR}/sounds"
    COMMAND ${CMAKE_COMMAND} -E create_symlink "${ASTRO_ASSETS_FROM}/music" "${ASTRO_ASSETS_DIR}/music"
    COMMENT "Linking the assets of ${ASTRO_ASSETS_FROM}")
  return()
endif()
if(NOT ASTRO_BUILD_ASSETS)
  return()
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(ASTRO_RSVG_CONVERT rsvg-convert)
if(NOT ASTRO_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: run tools/setup.sh (package librsvg2-bin)")
endif()

# The logo is lettered in Comfortaa through fontconfig; without it the title would silently
# fall back to another face.
find_program(ASTRO_FC_MATCH fc-match)
if(ASTRO_FC_MATCH)
  execute_process(COMMAND ${ASTRO_FC_MATCH} -f "%{family}" "Comfortaa:bold"
                  OUTPUT_VARIABLE _astro_font RESULT_VARIABLE _astro_font_rc)
  if(NOT _astro_font MATCHES "Comfortaa")
    message(FATAL_ERROR "The Comfortaa font is not installed: run tools/setup.sh (package fonts-comfortaa)")
  endif()
endif()

file(GLOB ASTRO_ART_SOURCES CONFIGURE_DEPENDS ${ASTRO_ART_DIR}/*.py)
list(APPEND ASTRO_ART_SOURCES ${ASTRO_ART_TOOL})
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${ASTRO_ART_TOOL} list --art ${ASTRO_ART_DIR}
  OUTPUT_VARIABLE _astro_atlases ERROR_VARIABLE _astro_atlas_error RESULT_VARIABLE _astro_rc
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _astro_rc EQUAL 0)
  message(FATAL_ERROR "The art sources do not load:\n${_astro_atlas_error}")
endif()
string(REPLACE "\n" ";" _astro_atlases "${_astro_atlases}")
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${ASTRO_ART_TOOL} list --halves --art ${ASTRO_ART_DIR}
  OUTPUT_VARIABLE _astro_halves RESULT_VARIABLE _astro_rc OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT _astro_rc EQUAL 0)
  message(FATAL_ERROR "The art sources do not load")
endif()
string(REPLACE "\n" ";" _astro_halves "${_astro_halves}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ASTRO_ART_DIR}/atlases.py)

set(_astro_outputs)
foreach(atlas ${_astro_atlases})
  set(_out "${ASTRO_ASSETS_DIR}/sprites/${atlas}.png" "${ASTRO_ASSETS_DIR}/sprites/${atlas}.json")
  if(atlas IN_LIST _astro_halves)
    list(APPEND _out "${ASTRO_ASSETS_DIR}/sprites/${atlas}-half.png")
  endif()
  if(atlas MATCHES "^tiles_")
    list(APPEND _out "${ASTRO_ASSETS_DIR}/sprites/${atlas}-64.png" "${ASTRO_ASSETS_DIR}/sprites/${atlas}.tsj")
  endif()
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${Python3_EXECUTABLE} ${ASTRO_ART_TOOL} atlas ${atlas} --art ${ASTRO_ART_DIR}
            --out ${ASTRO_ASSETS_DIR} --work ${ASTRO_ART_WORK}
    DEPENDS ${ASTRO_ART_SOURCES}
    COMMENT "Drawing atlas ${atlas}"
    VERBATIM)
  list(APPEND _astro_outputs ${_out})
endforeach()
add_custom_command(
  OUTPUT "${ASTRO_ASSETS_DIR}/sprites/atlases.json"
  COMMAND ${Python3_EXECUTABLE} ${ASTRO_ART_TOOL} index --art ${ASTRO_ART_DIR} --out ${ASTRO_ASSETS_DIR}
  DEPENDS ${ASTRO_ART_SOURCES}
  COMMENT "Writing the atlas list"
  VERBATIM)
list(APPEND _astro_outputs "${ASTRO_ASSETS_DIR}/sprites/atlases.json")

# Sound effects: one file per entry of the recipe book.
set(_astro_sfx_book "${ASTRO_ART_DIR}/audio/efeitos.json")
file(READ ${_astro_sfx_book} _astro_sfx_json)
string(JSON _astro_sfx_count ERROR_VARIABLE _astro_json_error LENGTH "${_astro_sfx_json}" sounds)
if(_astro_json_error)
  message(FATAL_ERROR "${_astro_sfx_book}: ${_astro_json_error}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_astro_sfx_book})
set(_astro_sfx_files)
math(EXPR _astro_last "${_astro_sfx_count} - 1")
foreach(i RANGE ${_astro_last})
  string(JSON _name GET "${_astro_sfx_json}" sounds ${i} name)
  list(APPEND _astro_sfx_files "${ASTRO_ASSETS_DIR}/sounds/${_name}.wav")
endforeach()
add_custom_command(
  OUTPUT ${_astro_sfx_files}
  COMMAND astro_audio sfx ${_astro_sfx_book} ${ASTRO_ASSETS_DIR}/sounds
  DEPENDS astro_audio ${_astro_sfx_book}
  COMMENT "Synthesising the sound effects"
  VERBATIM)
list(APPEND _astro_outputs ${_astro_sfx_files})

foreach(track menu fase)
  set(_score "${ASTRO_ART_DIR}/audio/musica_${track}.json")
  add_custom_command(
    OUTPUT "${ASTRO_ASSETS_DIR}/music/${track}.ogg"
    COMMAND astro_audio music ${_score} ${ASTRO_ASSETS_DIR}/music/${track}.ogg
    DEPENDS astro_audio ${_score} ${ASTRO_ART_DIR}/audio/instrumentos.json
    COMMENT "Sequencing the ${track} music"
    VERBATIM)
  list(APPEND _astro_outputs "${ASTRO_ASSETS_DIR}/music/${track}.ogg")
endforeach()

add_custom_target(astro_assets ALL DEPENDS ${_astro_outputs})
add_dependencies(astronauta astro_assets)

# `ninja art_sheet`: every frame on one picture, with a mock level per world.
add_custom_target(art_sheet
  COMMAND ${Python3_EXECUTABLE} ${ASTRO_ART_TOOL} sheet --art ${ASTRO_ART_DIR} --out ${ASTRO_ASSETS_DIR}
          --work ${ASTRO_ART_WORK} --sheet ${CMAKE_BINARY_DIR}/art-sheet.png
  DEPENDS astro_assets
  COMMENT "Drawing the contact sheet ${CMAKE_BINARY_DIR}/art-sheet.png"
  VERBATIM)
