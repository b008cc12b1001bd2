# libFuzzer targets of the LZH library (clang only): the header parser, the
# archive reader, each decoder and the encoders' round trip. Configure a
# build of its own with
#   CC=clang CXX=clang++ cmake -DZAV_FUZZ=ON ...
# and run them with fuzz/run_lzh_fuzz.sh. The library itself is built with
# coverage instrumentation and the sanitizers in such a build.
if(ZAV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZAV_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  set(lzh_sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer
                     -fno-sanitize-recover=undefined)
  target_compile_options(zav_lzh PRIVATE -fsanitize=fuzzer-no-link
                         ${lzh_sanitizers})
  target_link_options(zav_lzh INTERFACE -fsanitize=address,undefined)

  function(lzh_fuzz_target name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE zav_lzh)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer
                           ${lzh_sanitizers})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_compile_definitions(${name} PRIVATE ${ARGN})
  endfunction()

  lzh_fuzz_target(lzh_header_fuzz fuzz/lzh_header_fuzz.cpp)
  lzh_fuzz_target(lzh_archive_fuzz fuzz/lzh_archive_fuzz.cpp)
  # Wants longer inputs than the others: -max_len=300000.
  lzh_fuzz_target(lzh_encode_fuzz lzh/src/encode/encoder_fuzz.cpp)
  foreach(method lh0 lh1 lh2 lh3 lh4 lh5 lh6 lh7 lhx lk7 lzs lz5 pm1 pm2)
    string(SUBSTRING ${method} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${method} 1 -1 rest)
    lzh_fuzz_target(lzh_${method}_fuzz fuzz/lzh_decode_fuzz.cpp
                    LZH_FUZZ_METHOD=k${first}${rest})
  endforeach()

  add_executable(lzh_fuzz_seeds fuzz/make_seeds.cpp)
  target_link_libraries(lzh_fuzz_seeds PRIVATE zav_lzh)
endif()
