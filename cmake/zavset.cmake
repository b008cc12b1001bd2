# zavset, the settings tool: writes ZAV.CFG into zav's program file.
add_executable(zavset ${CMAKE_SOURCE_DIR}/settool/main.cpp)
target_link_libraries(zavset PRIVATE zav_settool)

# zavset run as a program, in a folder of its own per test.
zav_add_test(zavset_e2e_test ${CMAKE_SOURCE_DIR}/tests/zavset_e2e_test.cpp
             LIBS zav_platform)
target_compile_definitions(zavset_e2e_test PRIVATE
                           ZAVSET_BINARY="$<TARGET_FILE:zavset>")
add_dependencies(zavset_e2e_test zavset)

# Once every piece is known: with zav in the build, the tests also run on
# its real program file.
function(zavset_use_real_program)
  if(TARGET zav)
    target_compile_definitions(zavset_e2e_test PRIVATE
                               ZAVSET_TEST_ZAV="$<TARGET_FILE:zav>")
    add_dependencies(zavset_e2e_test zav)
  endif()
endfunction()
cmake_language(DEFER CALL zavset_use_real_program)

# The other side of the format: zav's own loader reads what zavset wrote.
zav_add_test(zavset_loader_test ${CMAKE_SOURCE_DIR}/tests/zavset_loader_test.cpp
             LIBS zav_logic)
target_compile_definitions(zavset_loader_test PRIVATE
                           ZAVSET_BINARY="$<TARGET_FILE:zavset>")
add_dependencies(zavset_loader_test zavset)
