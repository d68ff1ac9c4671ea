# Installing a program and its man page in one line:
#
#   zavk_install_program(<target> [MAN_PAGE <name>.<section>.scd])
#
# puts the program into bin/ and the man page, made from scdoc source, into
# the man folder of its section. A relative MAN_PAGE is looked up in
# packaging/man/. In the source, @PROJECT_VERSION@ stands for the version.
# Without scdoc the program is installed without its man page.

# Windows has no man pages.
if(NOT WIN32)
    find_program(SCDOC_PROGRAM scdoc)
    find_program(GZIP_PROGRAM gzip)
    if(NOT SCDOC_PROGRAM OR NOT GZIP_PROGRAM)
        message(WARNING "scdoc or gzip not found: the man pages are not built (Debian: scdoc)")
    endif()
endif()
set(ZAVK_MAN_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/man)
set(ZAVK_MAN_BINARY_DIR ${CMAKE_BINARY_DIR}/man)

# Makes <name>.<section>.gz in build/man/ and installs it.
function(zavk_man_page source)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${ZAVK_MAN_SOURCE_DIR})
    cmake_path(GET source FILENAME file)
    string(REGEX MATCH "^(.+)\\.([1-9])\\.scd$" valid_name "${file}")
    if(NOT valid_name)
        message(FATAL_ERROR "man page source ${source}: name it <program>.<section>.scd")
    endif()
    set(page ${CMAKE_MATCH_1}.${CMAKE_MATCH_2})
    set(section ${CMAKE_MATCH_2})
    if(NOT SCDOC_PROGRAM OR NOT GZIP_PROGRAM)
        return()
    endif()

    set(versioned ${ZAVK_MAN_BINARY_DIR}/${file})
    set(output ${ZAVK_MAN_BINARY_DIR}/${page}.gz)
    configure_file(${source} ${versioned} @ONLY)
    # gzip -n: no time stamp, so the same source gives the same page.
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "\"$0\" < \"$1\" | \"$2\" -9n > \"$3\""
                ${SCDOC_PROGRAM} ${versioned} ${GZIP_PROGRAM} ${output}
        DEPENDS ${versioned}
        COMMENT "Man page ${page}"
        VERBATIM)
    add_custom_target(man_${page} ALL DEPENDS ${output})
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()

function(zavk_install_program target)
    cmake_parse_arguments(ARG "" "MAN_PAGE" "" ${ARGN})
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(ARG_MAN_PAGE AND NOT WIN32)
        zavk_man_page(${ARG_MAN_PAGE})
    endif()
endfunction()
