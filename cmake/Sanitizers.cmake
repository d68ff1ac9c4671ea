# Checking builds. ZAVK_SANITIZE instruments everything built here with
# AddressSanitizer and UndefinedBehaviorSanitizer; any finding ends the
# program. ZAVK_FUZZ (clang only) adds libFuzzer's coverage hooks to
# everything, so that the fuzz targets under tests/fuzz see into the
# libraries they call, and builds those targets.
option(ZAVK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZAVK_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(ZAVK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(ZAVK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
