# The MS-DOS services on a large folder: listing, look-ups, creation.
if(ZAV_BENCH)
  add_executable(msdos_names_bench bench/msdos_names_bench.cpp)
  target_link_libraries(msdos_names_bench PRIVATE zav_platform)
  target_include_directories(msdos_names_bench PRIVATE ${CMAKE_SOURCE_DIR})
endif()
