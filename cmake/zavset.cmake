# zavset, the settings tool: writes ZAV.CFG into zav's program file.
add_executable(zavset ${CMAKE_SOURCE_DIR}/settool/main.cpp)
target_link_libraries(zavset PRIVATE zav_settool)

# A test that runs the zavset binary, each test in a folder of its own.
function(zavset_add_test name)
  zav_add_test(${name} ${CMAKE_SOURCE_DIR}/tests/${name}.cpp ${ARGN})
  target_compile_definitions(${name} PRIVATE
                             ZAVSET_BINARY="$<TARGET_FILE:zavset>")
  add_dependencies(${name} zavset)
endfunction()

# zavset as users run it.
zavset_add_test(zavset_e2e_test LIBS zav_platform)
# The other side of the format: zav's own loader reads what zavset wrote.
zavset_add_test(zavset_loader_test LIBS zav_logic)

# Once every piece is known: with zav in the build, the end-to-end tests
# also run on its real program file.
function(zavset_use_real_program)
  if(TARGET zav)
    target_compile_definitions(zavset_e2e_test PRIVATE
                               ZAVSET_TEST_ZAV="$<TARGET_FILE:zav>")
    add_dependencies(zavset_e2e_test zav)
  endif()
endfunction()
cmake_language(DEFER CALL zavset_use_real_program)

# What a user sees after zavset: the rewritten zav in a tmux pane.
zav_add_test(settings_on_screen_test
             ${CMAKE_SOURCE_DIR}/tests/settings_on_screen_test.cpp
             LIBS zav_tmux_support)
target_compile_definitions(settings_on_screen_test PRIVATE
                           ZAV_PROGRAM="$<TARGET_FILE:zav>"
                           ZAVSET_PROGRAM="$<TARGET_FILE:zavset>")
add_dependencies(settings_on_screen_test zav zavset)
