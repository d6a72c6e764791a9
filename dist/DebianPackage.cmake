# The Debian package: `cpack -G DEB` in the build tree, or the `package` target,
# writes dorvel_<version>_<arch>.deb of everything installed, under /usr. The build
# configured with PackageBuild.cmake lays it out as Debian's games are (README: Install).

set(DORVEL_MAINTAINER "The Dorvel team <team@dorvel.example.org>" CACHE STRING
    "Maintainer of the Debian package: name and e-mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorvel)
set(CPACK_PACKAGE_CONTACT "${DORVEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game of dots for two to four players at one computer")
# The long description, in lines short enough for package tools to show as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Players take turns placing dots on a grid of 3 to 15 by 3 to 15 points."
    "A ring of a player's dots that cuts a region off from the board's edge"
    "captures it: each opponent's dot inside scores 10 points, and the free"
    "points inside become the ringer's area. The players end the game when"
    "they like and see the ranking, the winner and the playing time.")

# The program is stripped as Debian strips its programs (DebianStrip.cmake), once cpack
# has installed it and before it packs it.
set(CPACK_DORVEL_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/DebianStrip.cmake")

# Reproducible: two builds of one commit give the same package, byte for byte. CPack
# sorts the files and stamps every one of them, and the archives, with SOURCE_DATE_EPOCH;
# SourceDate.cmake sets it, when cpack starts, to the last commit's date.
set(CPACK_DORVEL_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/SourceDate.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DORVEL_MAKER_URL}")
# dpkg-shlibdeps finds the libraries the program links (Qt, libjpeg, the C++ runtime).
# What it loads or uses by name it cannot see: Qt's platform plugins (xcb), and the
# fonts the pictures and labels are drawn in. Wayland's plugin is only needed there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-texgyre, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
