# The archiver's benchmarks: bench/lha_bench.sh times lha against lhasa,
# bsdtar and jlha with hyperfine; lha_make_archive writes the archive of
# 100,000 members it lists.
if(ZAV_BENCH)
  add_executable(lha_make_archive bench/lha_make_archive.cpp)
  target_link_libraries(lha_make_archive PRIVATE zav_lzh)
endif()
