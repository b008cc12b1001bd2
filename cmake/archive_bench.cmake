# The archive browser on an archive of many members: time from the key
# press to the first page against bsdtar -tf and lhasa l, sorting, and the
# memory the list holds.
if(ZAV_BENCH)
  add_executable(archive_bench bench/archive_bench.cpp)
  target_link_libraries(archive_bench PRIVATE zav_logic util)
  target_include_directories(archive_bench PRIVATE ${CMAKE_SOURCE_DIR})
  add_dependencies(archive_bench zav lha_make_archive)
endif()
