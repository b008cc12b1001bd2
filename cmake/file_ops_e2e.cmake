# The file operations and comments of the directory browser run as users
# run them: the real zav in a tmux pane on a fixture folder.
zav_add_test(file_ops_e2e_test ${CMAKE_SOURCE_DIR}/tests/file_ops_e2e_test.cpp
             LIBS zav_tmux_support)
add_dependencies(file_ops_e2e_test zav)
