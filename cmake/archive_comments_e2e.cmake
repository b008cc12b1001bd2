# Comments carried into archives and back, as users meet them: the real zav
# and lha in tmux panes on a fixture folder; lhasa reads the archives made.
zav_add_test(archive_comments_e2e_test
             ${CMAKE_SOURCE_DIR}/tests/archive_comments_e2e_test.cpp
             LIBS zav_tmux_support)
add_dependencies(archive_comments_e2e_test zav lha)
