# Programs and libraries beside the DLL: examples, benchmarks and the stand-ins that tests talk to.

# zt_host_program(name source... [LIBRARIES name...]); name `zentable` among the libraries to call the DLL.
function(zt_host_program name)
    cmake_parse_arguments(arg "" "" LIBRARIES ${ARGN})
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
endfunction()

# zt_host_library(name source... [LIBRARIES name...]) makes bin/name.dll; mark its exports __declspec(dllexport).
function(zt_host_library name)
    cmake_parse_arguments(arg "" "" LIBRARIES ${ARGN})
    add_library(${name} MODULE ${arg_UNPARSED_ARGUMENTS})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    if(TARGET zt_hosts)
        add_dependencies(zt_hosts ${name})
    endif()
endfunction()
