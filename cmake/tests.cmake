# Test programs: one for each folder under tests/ that calls zt_tests.

set(GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "Where the sources of GoogleTest are")
add_library(gtest STATIC
    ${GOOGLETEST_SOURCES}/googletest/src/gtest-all.cc ${GOOGLETEST_SOURCES}/googlemock/src/gmock-all.cc)
target_include_directories(gtest SYSTEM
    PUBLIC ${GOOGLETEST_SOURCES}/googletest/include ${GOOGLETEST_SOURCES}/googlemock/include
    PRIVATE ${GOOGLETEST_SOURCES}/googletest ${GOOGLETEST_SOURCES}/googlemock)
target_compile_options(gtest PUBLIC -O0 -fno-sanitize=undefined -Wa,-mbig-obj)

file(GLOB sources CONFIGURE_DEPENDS tests/support/fixtures/*.cpp)
add_library(fixtures STATIC ${sources})
target_include_directories(fixtures PUBLIC tests/support tests include src)
target_link_libraries(fixtures PUBLIC gtest comctl32 odbc32)
target_precompile_headers(fixtures PRIVATE ${ZT_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# Everything under tests/hosts.
add_custom_target(zt_hosts)

# zt_tests(AREA label [INTERNAL] [EXCLUSIVE] [LIBRARIES name...])
#   INTERNAL   links the library's objects in place of the DLL, for what no export can show.
#   EXCLUSIVE  uses the focus, the clipboard, the printer or the locale settings, and so runs alone on its test bed.
function(zt_tests)
    cmake_parse_arguments(arg "INTERNAL;EXCLUSIVE" AREA LIBRARIES ${ARGN})
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR}/tests OUTPUT_VARIABLE path)
    string(MAKE_C_IDENTIFIER test_${path} name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)

    add_executable(${name} ${sources})
    target_precompile_headers(${name} REUSE_FROM fixtures)
    target_link_libraries(${name} PRIVATE test_main fixtures ${arg_LIBRARIES})
    if(arg_INTERNAL)
        target_link_libraries(${name} PRIVATE test_start_library zt_objects zt_resources)
    else()
        target_link_libraries(${name} PRIVATE zentable)
    endif()

    if(NOT TARGET area_${arg_AREA})
        add_custom_target(area_${arg_AREA})
        add_dependencies(area_${arg_AREA} zt_hosts zt_imports)
    endif()
    add_dependencies(area_${arg_AREA} ${name})

    add_test(NAME ${path} COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine $<TARGET_FILE:${name}> --gtest_brief=1
        WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    set_tests_properties(${path} PROPERTIES LABELS ${arg_AREA} TIMEOUT 600 RUN_SERIAL ${arg_EXCLUSIVE})
    zt_subfolders()
endfunction()
