# The audio tests encode a short Ogg Vorbis clip with libvorbisenc (which SDL_mixer's
# development package brings along), so no binary sound file lives in the sources.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(ASTRO_VORBISENC QUIET IMPORTED_TARGET vorbisenc vorbis ogg)
endif()
function(astro_link_audio_test_tools)
  if(TARGET astro_tests AND ASTRO_VORBISENC_FOUND)
    target_link_libraries(astro_tests PRIVATE PkgConfig::ASTRO_VORBISENC)
    target_compile_definitions(astro_tests PRIVATE ASTRO_HAVE_VORBISENC=1)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL astro_link_audio_test_tools)
