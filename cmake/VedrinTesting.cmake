# vedrin_add_tests(<target> LABEL <label> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per subsystem's tests/ folder; every test carries the subsystem's label so
# that `ctest -L <label>` runs one subsystem alone.
find_package(GTest REQUIRED)
include(GoogleTest)

function(vedrin_add_tests target)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
    # Every test file includes GoogleTest; parsing it once per test program saves most of its cost.
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS ${ARG_LABEL}
        # Two properties, not one list: a ';' inside the value would not survive discovery.
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        ENVIRONMENT_MODIFICATION "VEDRIN_TEST_OUTPUT=set:${PROJECT_BINARY_DIR}/test-artifacts")
endfunction()
