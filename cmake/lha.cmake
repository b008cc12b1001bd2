# lha, the archiver program zav runs for every change to an archive.
add_executable(lha ${CMAKE_SOURCE_DIR}/lha/main.cpp)
target_link_libraries(lha PRIVATE zav_lha)
