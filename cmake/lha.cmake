# lha, the archiver program zav runs for every change to an archive.
add_executable(lha ${CMAKE_SOURCE_DIR}/lha/main.cpp)
target_link_libraries(lha PRIVATE zav_lha)

# End-to-end tests: the real binary in a folder of its own (tests/lha_run.h),
# its archives checked with lhasa, 7-Zip and bsdtar (tools/deps installs
# them).
function(lha_add_test name)
  zav_add_test(${name} ${CMAKE_SOURCE_DIR}/tests/${name}.cpp LIBS zav_lzh
               zav_platform)
  target_compile_definitions(${name} PRIVATE LHA_BINARY="$<TARGET_FILE:lha>")
  add_dependencies(${name} lha)
endfunction()

lha_add_test(lha_shell_test)
lha_add_test(lha_peers_test)
lha_add_test(lha_safety_test)
lha_add_test(lha_names_test)
lha_add_test(lha_input_test)
lha_add_test(lha_commands_test)
lha_add_test(lha_restore_test)
lha_add_test(lha_costs_test)
