# The directory browser run as users run it: the real zav program in tmux
# panes, in fixture folders the test creates.
zav_add_test(browser_e2e_test ${CMAKE_SOURCE_DIR}/tests/browser_e2e_test.cpp
             LIBS zav_tmux_support)
add_dependencies(browser_e2e_test zav)
