# Packing, unpacking and the archive operations run as users run them: the
# real zav and lha in tmux panes, the results checked with the peers.
zav_add_test(pack_e2e_test ${CMAKE_SOURCE_DIR}/tests/pack_e2e_test.cpp
             LIBS zav_tmux_support)
add_dependencies(pack_e2e_test zav lha)
