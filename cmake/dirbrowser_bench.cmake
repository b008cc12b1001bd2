# The directory browser on a big folder: time to the first page against
# ls -l, and the memory a listing holds.
if(ZAV_BENCH)
  add_executable(dirbrowser_bench bench/dirbrowser_bench.cpp)
  target_link_libraries(dirbrowser_bench PRIVATE zav_logic util)
  target_include_directories(dirbrowser_bench PRIVATE ${CMAKE_SOURCE_DIR})
  add_dependencies(dirbrowser_bench zav)
endif()
