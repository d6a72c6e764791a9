# What a player and a packager look for beside the program: the manual page, in English
# and in Polish, the copyright and licence in Debian's machine-readable form, and the
# changelog. The manual pages and the copyright name the maker's web address.
#
# Debian wants manual pages and changelogs compressed at gzip's highest level; -n keeps
# the file's name and time out of the gzip header, so that every build writes the same
# bytes.

find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed)

# dorvel_gzip(SOURCE OUTPUT): OUTPUT, in the build tree, is SOURCE compressed.
function(dorvel_gzip source output)
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${output}
        DEPENDS ${source}
        VERBATIM)
    set(compressed ${compressed} ${output} PARENT_SCOPE)
endfunction()

# The manual pages, section 6 (games), English and Polish.
set(man ${CMAKE_CURRENT_BINARY_DIR}/man)
configure_file(dorvel.6.in ${man}/dorvel.6 @ONLY)
configure_file(dorvel.pl.6.in ${man}/pl/dorvel.6 @ONLY)
dorvel_gzip(${man}/dorvel.6 ${man}/dorvel.6.gz)
dorvel_gzip(${man}/pl/dorvel.6 ${man}/pl/dorvel.6.gz)
install(FILES ${man}/dorvel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${man}/pl/dorvel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man6)

# The copyright file and the changelog, where Debian's tools look for them: in the
# folder named after the package, whatever the project's own name.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/dorvel)
configure_file(copyright.in copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${docdir})
dorvel_gzip(${CMAKE_CURRENT_SOURCE_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${docdir})

add_custom_target(dorvel_documents ALL DEPENDS ${compressed})
