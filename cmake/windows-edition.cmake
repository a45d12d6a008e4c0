# The Windows edition: the game core, the disk files service and the Win32 window, cross-built
# (cmake/mingw-w64.cmake). No Qt here; the Linux edition's Qt parts are not built.
set(CMAKE_AUTOMOC OFF)
set(CMAKE_AUTORCC OFF)
enable_language(RC)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-municode>)
# GCC 12 warns falsely about std::string concatenation at -O2 and above (its bug 105651).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
# One exe with no DLLs beside it: the C++ runtime and winpthreads linked in.
add_link_options(-static -static-libgcc -static-libstdc++)

# libjpeg-turbo for the JPEG pictures: Debian has no mingw-w64 build, so it is built once from
# Debian's source into a cache outside the tree (tools/libjpeg-turbo-mingw.sh, which prints where).
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/libjpeg-turbo-mingw.sh
    OUTPUT_VARIABLE vext_jpeg_prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE vext_jpeg_failed)
if(vext_jpeg_failed OR NOT EXISTS ${vext_jpeg_prefix}/lib/libjpeg.a)
    message(FATAL_ERROR "libjpeg-turbo for mingw-w64 was not built (tools/libjpeg-turbo-mingw.sh)")
endif()
add_library(JPEG::JPEG STATIC IMPORTED)
set_target_properties(JPEG::JPEG PROPERTIES IMPORTED_LOCATION ${vext_jpeg_prefix}/lib/libjpeg.a
    INTERFACE_INCLUDE_DIRECTORIES ${vext_jpeg_prefix}/include)

add_subdirectory(game)
add_subdirectory(form)
if(EXISTS ${PROJECT_SOURCE_DIR}/platform/CMakeLists.txt)
    add_subdirectory(platform)
endif()
add_subdirectory(program)
add_subdirectory(win32)
add_subdirectory(bench) # its start-up yardstick only

include(CTest)
if(BUILD_TESTING)
    # GoogleTest from Debian's sources, built with the cross compiler; tests run under Wine.
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
    include(GoogleTest)
    # Same name as the Linux edition's helper, so a folder of pure C++ tests builds in both.
    function(vext_add_gtest name)
        add_executable(${name} ${ARGN})
        target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
        # The test framework's headers, parsed once per test program rather than once per file.
        target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
        target_compile_definitions(${name} PRIVATE VEXT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
        # Under Wine each start costs seconds: the whole program runs as one test.
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    endfunction()
    foreach(dir game form program win32)
        if(EXISTS ${PROJECT_SOURCE_DIR}/tests/${dir}/CMakeLists.txt)
            add_subdirectory(tests/${dir})
        endif()
    endforeach()
endif()
