# Other programs run from zav as users run them: the real zav in tmux
# panes, with the host's shell and pager and scripts as editors.
zav_add_test(outside_e2e_test ${CMAKE_SOURCE_DIR}/tests/outside_e2e_test.cpp
             LIBS zav_tmux_support)
add_dependencies(outside_e2e_test zav)
