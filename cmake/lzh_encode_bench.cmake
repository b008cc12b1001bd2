# The encoder benchmark: our archive sizes and packing speed on the corpus;
# bench/lzh_encode_peers.sh runs it beside the classic archivers.
if(ZAV_BENCH)
  add_executable(lzh_encode_bench bench/lzh_encode_bench.cpp)
  target_link_libraries(lzh_encode_bench PRIVATE zav_lzh)
endif()
