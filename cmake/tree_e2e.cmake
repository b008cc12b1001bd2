# The tree run as users run it: the real zav program in a tmux pane, in
# fixture folders the test creates.
zav_add_test(tree_e2e_test ${CMAKE_SOURCE_DIR}/tests/tree_e2e_test.cpp
             LIBS zav_tmux_support)
add_dependencies(tree_e2e_test zav)
