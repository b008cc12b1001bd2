# Unpacking speed of the LZH decoders (bench/lzh_decode_peers.sh compares
# it with lhasa and bsdtar).
if(ZAV_BENCH)
  add_executable(lzh_decode_bench bench/lzh_decode_bench.cpp)
  target_link_libraries(lzh_decode_bench PRIVATE zav_lzh)
endif()
