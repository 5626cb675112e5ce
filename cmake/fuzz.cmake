# libFuzzer targets, one for every reader of bytes from outside the game: the progress file,
# settings, translation tables, Tiled maps and tilesets, animation files, atlas indexes, input
# timelines and the pictures (PNG files). Each links the game's own libraries, built with
# coverage, AddressSanitizer and UndefinedBehaviorSanitizer. Needs clang:
#   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
#         -DASTRO_FUZZ=ON -DASTRO_TESTS=OFF -DASTRO_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
#   cmake --build build/fuzz --target astro_fuzzers
# tools/fuzz.sh builds and runs them all (see docs/reliability.md).

option(ASTRO_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(ASTRO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ASTRO_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(ASTRO_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  foreach(lib astro_platform astro_game)
    target_compile_options(${lib} PRIVATE ${ASTRO_FUZZ_FLAGS})
    target_link_options(${lib} PUBLIC -fsanitize=address,undefined)
  endforeach()
  # Coverage guides the fuzzer through the readers: the whole engine layer, and the game's
  # progress store and translator. (clang 14 cannot instrument the game's coroutines.)
  target_compile_options(astro_platform PRIVATE -fsanitize=fuzzer-no-link)
  file(GLOB ASTRO_FUZZ_GAME_READERS CONFIGURE_DEPENDS src/progress/*.cpp src/progress/detail/*.cpp src/i18n/*.cpp
       src/i18n/detail/*.cpp)
  set_source_files_properties(${ASTRO_FUZZ_GAME_READERS} PROPERTIES COMPILE_OPTIONS -fsanitize=fuzzer-no-link)

  # name, source (kept as .cc, out of the unit-test binary), and the folders of real files it
  # starts from, separated by "|".
  set(ASTRO_FUZZERS
    "progress|tests/progress/fuzz/ProgressoLeitor_fuzz.cc|tests/progress/corpus"
    "settings|tests/platform/services/fuzz/Settings_fuzz.cc|tests/platform/services/corpus"
    "locale|tests/i18n/fuzz/TabelaTraducao_fuzz.cc|assets/Locales"
    "tiled|tests/platform/content/fuzz/TiledMap_fuzz.cc|levels,levels/test,levels/tilesets"
    "animation|tests/platform/animation/fuzz/AnimatorController_fuzz.cc|assets/animations"
    "atlas|tests/platform/render/fuzz/Atlas_fuzz.cc|tests/platform/render/corpus"
    "png|tests/platform/render/fuzz/PngReader_fuzz.cc|tests/platform/render/corpus-png"
    "timeline|tests/platform/input/fuzz/InputTimeline_fuzz.cc|levels/routes")
  set(ASTRO_FUZZ_LIST "")
  add_custom_target(astro_fuzzers)
  foreach(entry ${ASTRO_FUZZERS})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 source)
    list(GET parts 2 seeds)
    add_executable(fuzz_${name} ${source})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer ${ASTRO_FUZZ_FLAGS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE astro_game)
    add_dependencies(astro_fuzzers fuzz_${name})
    string(APPEND ASTRO_FUZZ_LIST "${name} $<TARGET_FILE:fuzz_${name}> ${seeds}\n")
  endforeach()
  # What tools/fuzz.sh runs: one line per fuzzer, its binary and its seed folders.
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzzers.txt CONTENT "${ASTRO_FUZZ_LIST}")
endif()
