# zav: the program entry linked with the program logic, its settings tail
# appended after the ELF image (the loader ignores trailing bytes). The tail
# comes from zav_tail, built from the same definitions as the program's
# built-in settings, so the two cannot disagree.
add_executable(zav_tail startup/tail_tool/main.cpp)
target_link_libraries(zav_tail PRIVATE zav_logic)

add_executable(zav startup/main.cpp)
target_link_libraries(zav PRIVATE zav_logic)
set_target_properties(zav PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                     "${CMAKE_BINARY_DIR}")
add_dependencies(zav zav_tail)
# Runs after every link, on the freshly linked image.
add_custom_command(TARGET zav POST_BUILD
  COMMAND sh -c "\"$1\" >> \"$2\"" sh $<TARGET_FILE:zav_tail>
          $<TARGET_FILE:zav>
  VERBATIM)

# The program file as built: its tail, and the exit codes of a damaged one.
zav_add_test(zav_program_test tests/program_file_test.cpp LIBS zav_logic)
add_dependencies(zav_program_test zav)
