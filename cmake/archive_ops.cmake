# The archive browser's member commands with the real lha behind the
# recorded children (tests/support/real_lha.h).
zav_add_test(archive_ops_test ${CMAKE_SOURCE_DIR}/tests/archive_ops_test.cpp
             LIBS zav_logic)
target_compile_definitions(archive_ops_test PRIVATE
                           LHA_BINARY="$<TARGET_FILE:lha>")
add_dependencies(archive_ops_test lha)
