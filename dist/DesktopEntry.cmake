# Writes the desktop entry ENTRY_OUT from the template ENTRY_IN, naming the program by
# its full path: BINDIR (relative to CMAKE_INSTALL_PREFIX, or absolute) and dorvel.
# Run when configuring, for the build tree's copy, and again when installing, for
# `cmake --install --prefix` may install elsewhere than the configured prefix says.
cmake_path(ABSOLUTE_PATH BINDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE program)
cmake_path(APPEND program dorvel)

# TryExec is a plain path. Exec is a command line, in which a path with a blank or
# another reserved character goes in double quotes, where ", `, $ and \ take a
# backslash, and where a % is doubled, lest it be read as a field code. Both are
# strings of the desktop entry, in which a backslash is doubled.
set(exec "${program}")
if(program MATCHES [=[[] "'\<>~|&;$*?#()`]]=])
    string(REGEX REPLACE [=[(["`$\])]=] [=[\\\1]=] exec "${program}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" DORVEL_EXEC "${exec}")
string(REPLACE "\\" "\\\\" DORVEL_TRY_EXEC "${program}")
configure_file("${ENTRY_IN}" "${ENTRY_OUT}" @ONLY)
