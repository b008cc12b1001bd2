# Archives from our encoders, checked with lhasa, 7-Zip and bsdtar (which
# tools/deps installs).
zav_add_test(lzh_interop_test tests/lzh_interop_test.cpp
             LIBS zav_lzh zav_tmux_support)
