# CLI11, the command lines' parser, as the target CLI11::CLI11. It is
# header-only, so a cross build takes the build machine's headers, reached
# through a folder of their own so that no other header of the build machine
# comes along.
find_package(CLI11 2.1 QUIET)
if(NOT CLI11_FOUND AND CMAKE_CROSSCOMPILING)
    find_path(ZAVK_CLI11_HEADERS CLI/CLI.hpp NO_CMAKE_FIND_ROOT_PATH)
    if(ZAVK_CLI11_HEADERS)
        set(cli11_folder ${CMAKE_BINARY_DIR}/cli11)
        file(MAKE_DIRECTORY ${cli11_folder})
        file(CREATE_LINK ${ZAVK_CLI11_HEADERS}/CLI ${cli11_folder}/CLI SYMBOLIC)
        add_library(CLI11::CLI11 INTERFACE IMPORTED)
        target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${cli11_folder})
    endif()
endif()
if(NOT TARGET CLI11::CLI11)
    message(FATAL_ERROR "CLI11 2.1 or later is needed (Debian: libcli11-dev)")
endif()
