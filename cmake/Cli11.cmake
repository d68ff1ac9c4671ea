# CLI11, the command lines' parser, as the target CLI11::CLI11. It is
# header-only: where no CMake package of it is installed, the folder that
# holds CLI/CLI.hpp does (ZAVK_CLI11_HEADERS, e.g. a release's include/). A
# cross build takes the build machine's headers, reached through a folder of
# their own so that no other header of the build machine comes along.
find_package(CLI11 2.1 QUIET)
if(NOT CLI11_FOUND)
    find_path(ZAVK_CLI11_HEADERS CLI/CLI.hpp NO_CMAKE_FIND_ROOT_PATH
              DOC "The folder that holds CLI/CLI.hpp")
    if(ZAVK_CLI11_HEADERS)
        set(cli11_folder ${ZAVK_CLI11_HEADERS})
        if(CMAKE_CROSSCOMPILING)
            set(cli11_folder ${CMAKE_BINARY_DIR}/cli11)
            file(MAKE_DIRECTORY ${cli11_folder})
            file(CREATE_LINK ${ZAVK_CLI11_HEADERS}/CLI ${cli11_folder}/CLI SYMBOLIC)
        endif()
        add_library(CLI11::CLI11 INTERFACE IMPORTED)
        target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${cli11_folder})
    endif()
endif()
if(NOT TARGET CLI11::CLI11)
    message(FATAL_ERROR "CLI11 2.1 or later is needed (Debian: libcli11-dev; elsewhere "
                        "-DZAVK_CLI11_HEADERS=<folder of CLI/CLI.hpp>)")
endif()
