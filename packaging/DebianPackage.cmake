# The Debian package, made by CPack from this build's install rules:
#   cpack --config build/CPackConfig.cmake    (scripts/package does it)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZAVK_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ZAVK)
set(CPACK_PACKAGE_CONTACT ${ZAVK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZAVK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"configure and monitor a Vexo-Quad encoder board over UDP
ZAVK_Encoder_Config configures and monitors the Vexo-Quad eight-channel
quadrature-encoder board over the network. Every 30 ms it polls the board
and shows whether it answers, its firmware version and the eight live
counts. An operator edits and sends the board's network settings, timing
values and encoder limits, and can reset all encoders.
.
The package also holds vexo-board-sim, which plays the board's side for
trying the utility without hardware, vexo-quad, the board from a terminal
and the plant's gateway to a metrics server and an MQTT broker (with a
systemd service), and a Lua dissector that shows the board's datagrams in
Wireshark and tshark.")
# The libraries come from the binaries and the plot module (dpkg-shlibdeps).
# The layout relies on the metrics of Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wireshark | tshark")

include(CPack)
