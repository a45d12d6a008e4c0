# The program both editions run (program.h), in standard C++ over the game and its folder on disk;
# each edition's entry (window/PVext.cpp, win32/PVext.cpp) links it with its own toolkit.
add_library(vext_program STATIC ${CMAKE_CURRENT_LIST_DIR}/program.h ${CMAKE_CURRENT_LIST_DIR}/program.cpp)
target_include_directories(vext_program PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(vext_program PUBLIC vext_game vext_platform)
