# The encoder's round-trip fuzz target (clang). For useful coverage build
# the library instrumented too, in a build of its own:
#   cmake -B build/fuzz -DZAV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
#     -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
#   build/fuzz/lzh_encode_fuzz -max_len=300000
if(ZAV_FUZZ)
  add_executable(lzh_encode_fuzz lzh/src/encode/encoder_fuzz.cpp)
  target_link_libraries(lzh_encode_fuzz PRIVATE zav_lzh)
  target_compile_options(lzh_encode_fuzz PRIVATE
                         -fsanitize=fuzzer,address,undefined)
  target_link_options(lzh_encode_fuzz PRIVATE
                      -fsanitize=fuzzer,address,undefined)
endif()
