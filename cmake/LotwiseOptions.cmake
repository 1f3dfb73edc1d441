# Shared compile settings carried by every target through lotwise_options.
add_library(lotwise_options INTERFACE)
target_compile_features(lotwise_options INTERFACE cxx_std_20)
target_compile_options(lotwise_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wsuggest-override
    -Wold-style-cast -Woverloaded-virtual -Wcast-qual -Wconversion)
# QT_NO_CONTEXTLESS_CONNECT refuses connect() without a context object only from Qt 6.7 on; with
# Qt 6.4 it has no effect, so scripts/check-context (run by scripts/check) checks src/ instead.
target_compile_definitions(lotwise_options INTERFACE
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_NO_URL_CAST_FROM_STRING)
if(LOTWISE_WERROR)
    target_compile_options(lotwise_options INTERFACE -Werror)
endif()
if(LOTWISE_FORCE_ASSERTS)
    target_compile_definitions(lotwise_options INTERFACE QT_FORCE_ASSERTS)
endif()
if(LOTWISE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "LOTWISE_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # Everything is instrumented for the fuzzer's coverage and checked by both sanitizers; the
    # fuzz targets add libFuzzer itself (tests/fuzz). clang 14 cannot emit the function-type
    # check (-fsanitize=function) for a coroutine's split parts together with the coverage
    # counters ("Cannot represent a difference across sections"), so that one check is left out.
    target_compile_options(lotwise_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_link_options(lotwise_options INTERFACE -fsanitize=address,undefined)
elseif(LOTWISE_SANITIZE)
    target_compile_options(lotwise_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(lotwise_options INTERFACE -fsanitize=address,undefined)
endif()
