# cmake --install: zav and zavset in bin/, lha in libexec/zav/ (where an
# installed zav looks beside its own folder, and where it does not shadow
# a system lha on PATH), the licence, the README and the example ZAV.CFG
# in the documentation folder.
include(GNUInstallDirs)
install(FILES LICENSE README.md settool/ZAV.CFG
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The program search finds the helpers through the same relative path.
file(RELATIVE_PATH zav_helpers_relative ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/zav)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/msdos/host_children.cpp
             APPEND PROPERTY COMPILE_DEFINITIONS
             ZAV_HELPERS_RELATIVE="${zav_helpers_relative}")

# The programs come from pieces of their own, known once every piece is.
function(zav_install_programs)
  install(TARGETS zav zavset RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS lha RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/zav)
  # The layout, installed into a folder of the test's own.
  zav_add_test(install_test ${CMAKE_SOURCE_DIR}/tests/install_test.cpp
               LIBS zav_tmux_support)
  target_compile_definitions(install_test PRIVATE
    ZAV_HELPERS_RELATIVE="${zav_helpers_relative}"
    ZAV_BINDIR="${CMAKE_INSTALL_BINDIR}" ZAV_DOCDIR="${CMAKE_INSTALL_DOCDIR}"
    CMAKE_COMMAND="${CMAKE_COMMAND}")
  add_dependencies(install_test zav zavset lha)
endfunction()
cmake_language(DEFER CALL zav_install_programs)
