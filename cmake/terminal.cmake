# The terminal back end in a real terminal: a test driver that draws through
# it, and tests that run the driver in tmux panes (tests/support/tmux.h is
# for every tmux test).
add_library(zav_tmux_support STATIC tests/support/tmux.cpp)
target_include_directories(zav_tmux_support PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(terminal_driver tests/terminal_driver.cpp)
target_link_libraries(terminal_driver PRIVATE zav_platform)
target_include_directories(terminal_driver PRIVATE ${CMAKE_SOURCE_DIR})

zav_add_test(terminal_tmux_test tests/terminal_tmux_test.cpp
             LIBS zav_tmux_support)
add_dependencies(terminal_tmux_test terminal_driver)
