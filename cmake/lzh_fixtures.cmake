# The LZH library against the real archives of the shared fixtures.
zav_add_test(lzh_fixtures_test tests/lzh_fixtures_test.cpp LIBS zav_lzh)
