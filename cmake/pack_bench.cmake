# Packing and unpacking from zav against lha run directly: the shell's own
# cost per command.
if(ZAV_BENCH)
  add_executable(pack_bench bench/pack_bench.cpp)
  target_link_libraries(pack_bench PRIVATE zav_logic util)
  target_include_directories(pack_bench PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(pack_bench PRIVATE ZAV_SHARED_DIR="${ZAV_SHARED_DIR}")
  add_dependencies(pack_bench zav lha)
endif()
