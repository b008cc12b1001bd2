# libFuzzer target of the archive reader (clang only): arbitrary bytes read
# as the browser reads an archive, sorted and drawn on the headless screen.
# Configure a build of its own with
#   CC=clang CXX=clang++ cmake -DZAV_FUZZ=ON ...
# and run it with fuzz/run_archive_fuzz.sh. The program logic, the machine
# and the LZH library are built with coverage instrumentation and the
# sanitizers in such a build.
if(ZAV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZAV_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  set(archive_sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  foreach(library zav_logic zav_platform zav_lzh)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link
                           ${archive_sanitizers})
    target_link_options(${library} INTERFACE -fsanitize=address,undefined)
  endforeach()
  add_executable(archive_reader_fuzz archive/archive_reader_fuzz.cpp)
  target_link_libraries(archive_reader_fuzz PRIVATE zav_logic)
  target_compile_options(archive_reader_fuzz PRIVATE -fsanitize=fuzzer
                         ${archive_sanitizers})
  target_link_options(archive_reader_fuzz PRIVATE
                      -fsanitize=fuzzer,address,undefined)
endif()
