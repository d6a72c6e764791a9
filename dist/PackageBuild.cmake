# The configuration that makes the Debian package, laid out as Debian's games are: the
# program in /usr/games, the rest under /usr. Only what is installed is built.
#
#     cmake -C dist/PackageBuild.cmake -S . -B build-deb
#     cmake --build build-deb --target package
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "")
set(CMAKE_INSTALL_BINDIR games CACHE PATH "")
set(DORVEL_GAME_ONLY ON CACHE BOOL "")
set(DORVEL_REPRODUCIBLE ON CACHE BOOL "")

# Debian's compiler and linker flags with all of its hardening: fortified functions,
# stack protection, read-only relocations bound at start. Its mappings of the current
# folder are left out: the project maps its own folders, wherever the build starts from.
set(ENV{DEB_BUILD_MAINT_OPTIONS} "hardening=+all reproducible=-fixfilepath,-fixdebugpath")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND dpkg-buildflags --get ${kind}
        OUTPUT_VARIABLE ${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(CMAKE_CXX_FLAGS "${CPPFLAGS} ${CXXFLAGS}" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "${LDFLAGS}" CACHE STRING "")
