# Copying and deleting from the directory browser against cp and rm of the
# same files.
if(ZAV_BENCH)
  add_executable(file_ops_bench bench/file_ops_bench.cpp)
  target_link_libraries(file_ops_bench PRIVATE zav_logic util)
  target_include_directories(file_ops_bench PRIVATE ${CMAKE_SOURCE_DIR})
  add_dependencies(file_ops_bench zav)
endif()
