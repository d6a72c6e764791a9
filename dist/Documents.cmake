# The manual page, section 6 (games), in English and in Polish; it names the maker's web
# address. A package compresses it as its tools do (debian/).
set(man ${CMAKE_CURRENT_BINARY_DIR}/man)
configure_file(dorvel.6.in ${man}/dorvel.6 @ONLY)
configure_file(dorvel.pl.6.in ${man}/pl/dorvel.6 @ONLY)
install(FILES ${man}/dorvel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${man}/pl/dorvel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/pl/man6)
