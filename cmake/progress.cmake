# The progress file's cross-check with Mono's BinaryFormatter: a small C# program compiled into
# the assembly Assembly-CSharp 1.0.0.0 writes and reads files that the game's side reads and writes.
# Its libFuzzer target is in cmake/fuzz.cmake.

if(ASTRO_TESTS)
  # progress_tool: the "progress" command on its own (its source is a .cc, out of the unit tests).
  add_executable(progress_tool tests/progress/tool/progress_tool.cc)
  target_link_libraries(progress_tool PRIVATE astro_game astro_warnings)

  find_program(ASTRO_MCS mcs)
  find_program(ASTRO_MONO mono)
  if(ASTRO_MCS AND ASTRO_MONO)
    enable_testing()
    add_test(NAME progress.monoCrossCheck
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/progress/mono/crosscheck.sh
              ${ASTRO_MCS} ${ASTRO_MONO} $<TARGET_FILE:progress_tool>
              ${CMAKE_CURRENT_BINARY_DIR}/progress-mono)
    set_tests_properties(progress.monoCrossCheck PROPERTIES TIMEOUT 240)
  else()
    message(STATUS "progress: mcs or mono not found, the cross-check with Mono is not registered "
                   "(tools/setup.sh --tests installs them)")
  endif()
endif()
