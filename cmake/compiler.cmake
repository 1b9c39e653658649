# Options that everything in the project is compiled and linked with.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_C_STANDARD 11)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(options -Wall -Wextra -Werror -Wno-missing-field-initializers -pipe -gdwarf-4 -g1
    -msse2 -mfpmath=sse -ffp-contract=off -fpch-preprocess)
if(ZT_CHECKED)
    # Optimised a little: unoptimised, the library's own code cost the tests and the mutation campaigns more than the
    # platform did. The checks of undefined behaviour and of the standard library stay.
    list(APPEND options -O1 -fsanitize=undefined -fsanitize-undefined-trap-on-error -fstack-protector-strong)
    add_compile_definitions(ZT_CHECKED _GLIBCXX_ASSERTIONS)
    add_link_options(-fstack-protector-strong)
else()
    # This compiler's optimiser reports overflows inside std::string, std::vector and std::optional that cannot happen.
    list(APPEND options -O2 -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread
        -Wno-maybe-uninitialized -Wno-free-nonheap-object)
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # Hosts keep the stack aligned to four bytes only.
    list(APPEND options -mincoming-stack-boundary=2)
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${options}>")
add_compile_definitions(NOMINMAX=1)
add_link_options(-static)

find_program(CCACHE ccache)
if(CCACHE)
    # Paths are made relative so that all checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Headers of the platform that nearly every file includes; they are compiled once.
set(ZT_COMMON_HEADERS <windows.h> <algorithm> <array> <charconv> <cmath> <cstdint> <cstring> <functional> <map> <memory>
    <memory_resource> <optional> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>)
