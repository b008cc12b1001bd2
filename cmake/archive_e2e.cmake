# The archive browser run as users run it: the real zav in tmux panes on an
# archive the real lha makes in the test's fixture folder.
zav_add_test(archive_e2e_test ${CMAKE_SOURCE_DIR}/tests/archive_e2e_test.cpp
             LIBS zav_tmux_support)
add_dependencies(archive_e2e_test zav lha)
