# The archive reader against the real archives of the shared fixtures,
# with lhasa's listing of each as the reference.
zav_add_test(archive_fixtures_test tests/archive_fixtures_test.cpp
             LIBS zav_logic)
