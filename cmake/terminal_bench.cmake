# The terminal back end's output: bytes for full redraws and small changes.
if(ZAV_BENCH)
  add_executable(terminal_output_bench bench/terminal_output_bench.cpp)
  target_link_libraries(terminal_output_bench PRIVATE zav_platform)
  target_include_directories(terminal_output_bench PRIVATE ${CMAKE_SOURCE_DIR})
endif()
