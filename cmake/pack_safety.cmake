# Packing, deleting and copying members cut short by a kill or a full disk,
# with the real lha as the shell's child.
zav_add_test(pack_safety_test ${CMAKE_SOURCE_DIR}/tests/pack_safety_test.cpp
             LIBS zav_logic)
add_dependencies(pack_safety_test lha)
