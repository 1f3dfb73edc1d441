# lotwise_add_test(NAME SOURCES... [LIBS targets...])
# One QtTest executable, run by ctest offscreen with a private HOME and XDG folders.
function(lotwise_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT T_SOURCES)
        set(T_SOURCES ${T_UNPARSED_ARGUMENTS})
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE lotwise_options lotwise_test_support Qt6::Test ${T_LIBS})
    # QFINDTESTDATA looks in the test's own source folder (Qt's test target names the folder of
    # the CMakeLists instead), also when the compiler was handed a relative path of the source,
    # as a compiler cache with a base folder does.
    list(GET T_SOURCES 0 first)
    get_filename_component(first "${first}" ABSOLUTE)
    get_filename_component(source_dir "${first}" DIRECTORY)
    target_compile_options(${name} PRIVATE -UQT_TESTCASE_SOURCEDIR "-DQT_TESTCASE_SOURCEDIR=\"${source_dir}\"")
    # Every test's main (QTEST_MAIN, QTEST_GUILESS_MAIN) runs through tests/support/jalankan_uji.h,
    # which fails a test function on the painter warnings listed there.
    target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/jalankan_uji.h)
    add_test(NAME ${name}
             COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-test.sh $<TARGET_FILE:${name}>)
    # intercept_tls_get_addr=0: the leak checker of g++ 12 takes a thread-local block that
    # malloc placed 16 bytes past a page boundary for one with an old glibc header, reads a
    # range from the bytes before it and crashes scanning that ("Tracer caught signal 11", now
    # and then at the end of a program with several threads). Such blocks are malloc'd and
    # reached from the thread's own data, so the leak check stays whole without the interceptor.
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0"
        TIMEOUT 300)
endfunction()
