# The tree: the walk of a drive against find -xdev -type d, the first tree
# shown from a tree file, and the memory of a tree.
if(ZAV_BENCH)
  add_executable(tree_bench bench/tree_bench.cpp)
  target_link_libraries(tree_bench PRIVATE zav_logic)
  target_include_directories(tree_bench PRIVATE ${CMAKE_SOURCE_DIR})
endif()
