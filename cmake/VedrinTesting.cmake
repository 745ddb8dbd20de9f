# vedrin_add_tests(<target> LABEL <label> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per subsystem's tests/ folder; every test carries the subsystem's label so
# that `ctest -L <label>` runs one subsystem alone.
find_package(GTest REQUIRED)
include(GoogleTest)

# GoogleTest precompiled once for every test program: each program reuses this one instead of a copy
# of about 90 MB per program. A precompiled header serves only code built with the same code model:
# Qt asks position-independent code of what links it, so every test program is built that way (the
# macros the programs add do not touch GoogleTest).
file(WRITE "${PROJECT_BINARY_DIR}/vedrin_gtest_pch.cpp" "int main() { return 0; }\n")
add_executable(vedrin_gtest_pch "${PROJECT_BINARY_DIR}/vedrin_gtest_pch.cpp")
target_link_libraries(vedrin_gtest_pch PRIVATE GTest::gmock GTest::gtest Threads::Threads)
target_compile_options(vedrin_gtest_pch PRIVATE -fPIC)
target_precompile_headers(vedrin_gtest_pch PRIVATE <gtest/gtest.h>)

function(vedrin_add_tests target)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
    # Every test file includes GoogleTest; parsing it once for the whole build saves most of its cost.
    target_compile_options(${target} PRIVATE -fPIC)
    target_precompile_headers(${target} REUSE_FROM vedrin_gtest_pch)
    # Listing the tests starts the program; a sanitizer build of the largest programs on a busy
    # machine takes longer than the default five seconds, and a listing that times out stops ctest.
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES LABELS ${ARG_LABEL}
        # Two properties, not one list: a ';' inside the value would not survive discovery.
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        ENVIRONMENT_MODIFICATION "VEDRIN_TEST_OUTPUT=set:${PROJECT_BINARY_DIR}/test-artifacts")
endfunction()
