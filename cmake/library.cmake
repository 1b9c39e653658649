# Assembles QXZTX050.dll from the folders under src/: their sources, export lists and resource scripts.

# Enters every subfolder that has a CMakeLists.txt.
function(zt_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# zt_folder([LIBRARIES name...]): the folder's sources, its exports.txt and its subfolders become part of the library.
function(zt_folder)
    cmake_parse_arguments(arg "" "" LIBRARIES ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    file(GLOB exports CONFIGURE_DEPENDS exports.txt)
    target_sources(zt_objects PRIVATE ${sources})
    target_link_libraries(zt_objects PUBLIC ${arg_LIBRARIES})
    set_property(GLOBAL APPEND PROPERTY ZT_EXPORT_LISTS ${exports})
    zt_subfolders()
endfunction()

function(zt_begin_library)
    add_library(zt_objects OBJECT)
    target_include_directories(zt_objects PUBLIC include src)
    target_precompile_headers(zt_objects PRIVATE ${ZT_COMMON_HEADERS})
    target_link_libraries(zt_objects PUBLIC comctl32)
endfunction()

function(zt_write_export_file path)
    get_property(lists GLOBAL PROPERTY ZT_EXPORT_LISTS)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lists})
    set(names "")
    foreach(list IN LISTS lists)
        file(STRINGS ${list} lines REGEX "^[A-Za-z_]")
        list(APPEND names ${lines})
    endforeach()
    list(JOIN names "\n" text)
    file(CONFIGURE OUTPUT ${path} CONTENT "LIBRARY QXZTX050.dll\nEXPORTS\n${text}\n")
endfunction()

# The scripts are compiled as one, because strings of different areas share blocks of the string table.
function(zt_add_resources)
    file(GLOB scripts CONFIGURE_DEPENDS src/resources/*.rc)
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS src/resources/*)
    list(TRANSFORM scripts REPLACE "(.+)" "#include \"\\1\"")
    list(JOIN scripts "\n" text)
    set(script ${PROJECT_BINARY_DIR}/resources.rc)
    file(CONFIGURE OUTPUT ${script} CONTENT "#include <windows.h>\n#include <commctrl.h>\n${text}\n")
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${inputs}")
    add_library(zt_resources OBJECT ${script})
    target_include_directories(zt_resources PRIVATE include src src/resources)
endfunction()

# Every public header must compile by itself, as C and as C++; on x86 this is also what checks the record layouts.
function(zt_check_public_headers)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/include include/zentable/*.h)
    add_library(zt_headers OBJECT)
    target_include_directories(zt_headers PRIVATE include)
    foreach(header IN LISTS headers)
        foreach(language IN ITEMS c cpp)
            file(CONFIGURE OUTPUT headers/${header}.${language} CONTENT "#include <${header}>\n")
            target_sources(zt_headers PRIVATE ${PROJECT_BINARY_DIR}/headers/${header}.${language})
        endforeach()
    endforeach()
endfunction()

# Moves the debug information of a module into NAME.debug beside it and links that file from the module. Wine maps
# the whole module into every host, so the module alone stays small, while the debugger still finds the lines of a
# backtrace through the link.
function(zt_split_debug_information target)
    set(module $<TARGET_FILE:${target}>)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${module} ${module}.debug
        COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=${module}.debug ${module}
        VERBATIM)
endfunction()

# Makes the DLL, and the target `zentable` that a host links.
function(zt_end_library)
    zt_write_export_file(${PROJECT_BINARY_DIR}/QXZTX050.def)
    zt_add_resources()
    zt_check_public_headers()

    add_library(QXZTX050 MODULE src/dll/main/dll_main.cpp ${PROJECT_BINARY_DIR}/QXZTX050.def)
    set_target_properties(QXZTX050 PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    target_link_libraries(QXZTX050 PRIVATE zt_objects zt_resources)
    # Sections that start on a page of the file are mapped from it, so a host holds in memory only the pages it uses.
    target_link_options(QXZTX050 PRIVATE -Wl,--enable-stdcall-fixup -Wl,--file-alignment=4096)
    zt_split_debug_information(QXZTX050)

    # The import library changes only with the exports, so hosts are not linked again for every change of the DLL.
    set(imports ${PROJECT_BINARY_DIR}/libQXZTX050.dll.a)
    add_custom_command(OUTPUT ${imports}.stamp BYPRODUCTS ${imports} DEPENDS QXZTX050 cmake/import_library.sh
        COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/import_library.sh ${ZT_ARCH} $<TARGET_FILE:QXZTX050> QXZTX050.def
            ${imports}
        COMMENT "Making the import library")
    add_custom_target(zt_imports ALL DEPENDS ${imports}.stamp)

    add_library(zentable INTERFACE)
    target_include_directories(zentable INTERFACE include)
    target_link_libraries(zentable INTERFACE ${imports})
    add_dependencies(zentable zt_imports)
    zt_install(${imports})
endfunction()

# `cmake --install` gives the DLL, its import library, the headers and the package that find_package(Zentable) reads.
function(zt_install imports)
    include(CMakePackageConfigHelpers)
    install(TARGETS QXZTX050 LIBRARY DESTINATION bin)
    install(FILES $<TARGET_FILE:QXZTX050>.debug DESTINATION bin)
    install(FILES ${imports} DESTINATION lib)
    install(DIRECTORY include/zentable DESTINATION include)
    set(package lib/cmake/Zentable)
    configure_file(cmake/ZentableConfig.cmake.in ZentableConfig.cmake @ONLY)
    write_basic_package_version_file(ZentableConfigVersion.cmake COMPATIBILITY SameMajorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/ZentableConfig.cmake ${PROJECT_BINARY_DIR}/ZentableConfigVersion.cmake
        DESTINATION ${package})
endfunction()
