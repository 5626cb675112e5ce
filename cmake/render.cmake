# The light pass multiplies every pixel of a frame; it is built with full optimisation so its
# loops are vectorised even in builds that optimise less.
if(NOT ASTRO_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/render/detail/LightPass.cpp
    PROPERTIES COMPILE_OPTIONS "-O3")
endif()
