# The program's icon drawn from its SVG at one size, at build time:
#
#   zavk_render_icon(<size> <output.png>)
#
# adds the command that makes <output.png>. Needs rsvg-convert (Debian:
# librsvg2-bin).
set(ZAVK_ICON_SOURCE ${PROJECT_SOURCE_DIR}/res/app-icon.svg)
find_program(RSVG_CONVERT_PROGRAM rsvg-convert)

function(zavk_render_icon size output)
    if(NOT RSVG_CONVERT_PROGRAM)
        message(FATAL_ERROR "rsvg-convert not found: it draws the icon (Debian: librsvg2-bin)")
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${RSVG_CONVERT_PROGRAM} --width=${size} --height=${size} --output=${output}
                ${ZAVK_ICON_SOURCE}
        DEPENDS ${ZAVK_ICON_SOURCE}
        VERBATIM)
endfunction()
