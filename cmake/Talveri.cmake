# Build helpers: one static library per folder, one GoogleTest program per library,
# one CTest entry per program.
#
#   talveri_library(DEPS <libs...> [EXTRA_SOURCES <files...>])
#       in <dir>/CMakeLists.txt: the static library named after <dir> ('/' becomes '_'),
#       built from every .cpp/.c directly in <dir>.
#   talveri_test(<library> [DEPS <libs...>])
#       in tests/<dir>/CMakeLists.txt: the test program <library>_tests built from every
#       .cpp directly in that folder, linked with the library, GoogleTest and GoogleMock.

set(TALVERI_ROOT ${CMAKE_SOURCE_DIR})

# Flags shared by every target of the project.
add_library(talveri_flags INTERFACE)
target_include_directories(talveri_flags INTERFACE ${TALVERI_ROOT})
target_compile_options(talveri_flags INTERFACE -Wall -Wextra)
# clang's extra -Wall checks that GCC does not make: declared-as-struct-or-class (an ABI this
# program never uses), record fields kept for their place in a layout, a derived overload beside
# a base's virtual, and the empty format a null format falls back to.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(talveri_flags INTERFACE -Wno-mismatched-tags -Wno-unused-private-field
        -Wno-overloaded-virtual -Wno-format-zero-length)
endif()
# GCC's identical code folding (on at -O2 and above, across the whole program with link-time optimisation) left
# the optimised client's skinned figures with broken bone transforms in the zone: folded away, they vanished or
# stood far off. The client is built without it until the folded pair is found.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(talveri_flags INTERFACE -fno-ipa-icf)
    target_link_options(talveri_flags INTERFACE -fno-ipa-icf)
endif()
if(TALVERI_WERROR)
    target_compile_options(talveri_flags INTERFACE -Werror)
endif()
if(TALVERI_SANITIZE)
    target_compile_options(talveri_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(talveri_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
    # Test code leaves out the checks on every pointer use (null, alignment, pointer arithmetic and
    # dynamic types), which cost a checked build more than the rest of it; the code under test keeps
    # them, and tests keep the address checks and the other undefined-behaviour checks.
    define_property(TARGET PROPERTY TALVERI_TEST_CODE INHERITED
                    BRIEF_DOCS "Built as test code" FULL_DOCS "Set on the tests folder; targets inherit it.")
    target_compile_options(talveri_flags INTERFACE
        $<$<BOOL:$<TARGET_PROPERTY:TALVERI_TEST_CODE>>:-fno-sanitize=null,alignment,pointer-overflow,vptr>)
    # gcc's undefined-behaviour set leaves out float-to-integer conversions out of range.
    include(CheckCXXCompilerFlag)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=float-cast-overflow)
    check_cxx_compiler_flag(-fsanitize=float-cast-overflow TALVERI_HAS_FLOAT_CAST_CHECK)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(TALVERI_HAS_FLOAT_CAST_CHECK)
        target_compile_options(talveri_flags INTERFACE -fsanitize=float-cast-overflow)
        target_link_options(talveri_flags INTERFACE -fsanitize=float-cast-overflow)
    endif()
    # Every program of the checked build carries the sanitizers' defaults (see the file).
    target_sources(talveri_flags INTERFACE
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${TALVERI_ROOT}/cmake/SanitizerDefaults.c>)
endif()
if(TALVERI_FUZZ)
    # Every library of the fuzz build carries libFuzzer's coverage points and the sanitizers,
    # so that the parsers under test give the fuzzer feedback and stop at their first fault.
    # Only the fuzz targets themselves link libFuzzer's driver (see talveri_fuzz).
    target_compile_options(talveri_flags INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(talveri_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
    # The driver goes last on a fuzz target's link line. -fsanitize=fuzzer would put it first,
    # and its template instances (built without exceptions) would then stand in for the
    # project's own: a std::bad_alloc of the allocation sweep inside one of them (a set's
    # node whose string cannot be copied) leaks instead of unwinding. Last, every instance the
    # project makes is its own. A target asks for the driver with TALVERI_FUZZ_DRIVER.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer-${CMAKE_SYSTEM_PROCESSOR}.a
                    OUTPUT_VARIABLE TALVERI_FUZZER_DRIVER OUTPUT_STRIP_TRAILING_WHITESPACE)
    target_link_libraries(talveri_flags INTERFACE
        "$<$<BOOL:$<TARGET_PROPERTY:TALVERI_FUZZ_DRIVER>>:-Wl,--whole-archive;${TALVERI_FUZZER_DRIVER};-Wl,--no-whole-archive>")
endif()
find_package(Threads REQUIRED)
target_link_libraries(talveri_flags INTERFACE Threads::Threads)

# Code written against the platform's names sees the stand-in headers first.
add_library(talveri_platform_headers INTERFACE)
target_include_directories(talveri_platform_headers INTERFACE ${TALVERI_ROOT}/platform/include)

function(_talveri_name_of dir out)
    file(RELATIVE_PATH rel ${TALVERI_ROOT} ${dir})
    string(REGEX REPLACE "^tests/" "" rel "${rel}")
    string(REPLACE "/" "_" name "${rel}")
    set(${out} ${name} PARENT_SCOPE)
endfunction()

function(talveri_library)
    cmake_parse_arguments(ARG "" "" "DEPS;EXTRA_SOURCES" ${ARGN})
    _talveri_name_of(${CMAKE_CURRENT_SOURCE_DIR} name)
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    if(NOT sources AND NOT ARG_EXTRA_SOURCES)
        # A folder whose first sources are still being written builds as an empty library.
        set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
        file(WRITE ${sources} "// no sources yet\n")
    endif()
    add_library(${name} STATIC ${sources} ${ARG_EXTRA_SOURCES})
    target_link_libraries(${name} PUBLIC talveri_flags talveri_platform_headers ${ARG_DEPS})
    set(TALVERI_LAST_LIBRARY ${name} PARENT_SCOPE)
endfunction()

# With BY_SUITE the program gets one CTest entry per test suite its sources name (so a program of many
# window or task tests runs on several cores); suites named in EXCLUDE_SUITES get no entry.
function(talveri_test library)
    cmake_parse_arguments(ARG "BY_SUITE" "" "DEPS;EXCLUDE_SUITES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    set(name ${library}_tests)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${library} ${ARG_DEPS} tests_support GTest::gmock GTest::gtest)
    if(NOT ARG_BY_SUITE)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT 600)
        return()
    endif()
    set(suites "")
    foreach(source IN LISTS sources)
        file(STRINGS ${source} lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\([A-Za-z0-9_]+,")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[A-Z_]+\\(([A-Za-z0-9_]+),.*" "\\1" suite "${line}")
            list(APPEND suites ${suite})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES suites)
    if(ARG_EXCLUDE_SUITES)
        list(REMOVE_ITEM suites ${ARG_EXCLUDE_SUITES})
    endif()
    foreach(suite IN LISTS suites)
        add_test(NAME ${name}.${suite} COMMAND ${name} --gtest_filter=${suite}.*:*/${suite}.*)
        set_tests_properties(${name}.${suite} PROPERTIES TIMEOUT 600)
    endforeach()
endfunction()

# A program of the project: sources given explicitly (the program's entry lives here).
function(talveri_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE talveri_flags talveri_platform_headers ${ARG_DEPS})
endfunction()

# The windows and the interface tasks list themselves from files nothing else refers to: a program that
# runs the client links those two libraries whole, so every listing line is kept.
function(talveri_link_window_lists name)
    set_target_properties(${name} PROPERTIES
        LINK_LIBRARY_OVERRIDE_Graphics_GraphicsLib_Gfc_src_Windows WHOLE_ARCHIVE
        LINK_LIBRARY_OVERRIDE_client_tasks WHOLE_ARCHIVE)
endfunction()

# A fuzz target: fuzz/<name>.cpp defines LLVMFuzzerTestOneInput. The fuzz preset builds it
# with libFuzzer over libraries that carry the fuzzer's coverage points and the sanitizers;
# the ordinary build replays the saved inputs under tests/data/fuzz/<name>/ as a CTest entry.
# With SEEDS, the fuzz preset also builds fuzz_seeds_<name>: the same source with
# FUZZ_WRITE_SEEDS defined, a program that writes the target's seeds with the project's own
# writers into the folder it is given.
function(talveri_fuzz name)
    cmake_parse_arguments(ARG "SEEDS" "" "DEPS" ${ARGN})
    set(sources ${TALVERI_ROOT}/fuzz/${name}.cpp ${TALVERI_ROOT}/fuzz/FuzzSupport.cpp)
    if(TALVERI_FUZZ)
        add_executable(fuzz_${name} ${sources})
        target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        set_target_properties(fuzz_${name} PROPERTIES TALVERI_FUZZ_DRIVER ON)
        target_link_libraries(fuzz_${name} PRIVATE talveri_flags ${ARG_DEPS})
        if(ARG_SEEDS)
            add_executable(fuzz_seeds_${name} ${sources})
            target_compile_definitions(fuzz_seeds_${name} PRIVATE FUZZ_WRITE_SEEDS)
            target_link_libraries(fuzz_seeds_${name} PRIVATE talveri_flags ${ARG_DEPS})
        endif()
    elseif(TALVERI_TESTS)
        # The counted allocator and the replay's entry are the same for every replay: compiled once,
        # their objects linked into each (objects, not an archive, so that the allocator's operators
        # always stand in for the runtime's).
        if(NOT TARGET fuzz_replay_support)
            add_library(fuzz_replay_support OBJECT ${TALVERI_ROOT}/fuzz/FuzzSupport.cpp
                                                   ${TALVERI_ROOT}/fuzz/replay_main.cpp)
            target_link_libraries(fuzz_replay_support PRIVATE talveri_flags)
        endif()
        add_executable(fuzz_replay_${name} ${TALVERI_ROOT}/fuzz/${name}.cpp)
        target_link_libraries(fuzz_replay_${name} PRIVATE fuzz_replay_support talveri_flags ${ARG_DEPS})
        add_test(NAME fuzz_replay_${name}
                 COMMAND fuzz_replay_${name} ${TALVERI_ROOT}/tests/data/fuzz/${name})
        set_tests_properties(fuzz_replay_${name} PROPERTIES TIMEOUT 600)
    endif()
endfunction()
