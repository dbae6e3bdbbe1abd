# TesmoPackaging.cmake: what `cmake --install` puts where, and the packages CPack makes of it.
#   Linux:   tesmo-cli, its man page and the copyright file
#                                     -> a Debian package, tesmo-cli_<version>_<arch>.deb
#   Windows: tesmo.exe, zarv.chm, README.txt and LICENSE.txt
#                                     -> a zip, Tesmo-<version>-win64.zip, and the installer
#                                        Tesmo-<version>-win64.msi (packaging/tesmo.wxs)
# Each build installs only its own product: the Windows build's tesmo-cli.exe and test driver,
# and the native build's tests and benchmarks, stay in the build tree.

set(TESMO_PACKAGE_MAINTAINER "Tesmo maintainers <maintainers@tesmo.invalid>" CACHE STRING
  "The Maintainer field of the Debian package: a name and an e-mail address")

if(WIN32)
  # Everything in one folder: the program looks for its help file beside itself.
  install(TARGETS tesmo RUNTIME DESTINATION .)
  if(TARGET tesmo-help)
    install(FILES ${CMAKE_BINARY_DIR}/shell/zarv.chm DESTINATION .)
  endif()
  # Notepad reads the readme by its byte-order mark (kept in the source) and CRLF line ends.
  configure_file(packaging/README.txt ${PROJECT_BINARY_DIR}/packaging/README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/README.txt DESTINATION .)
  # The licence as a text file that opens on a double click, with the same line ends.
  configure_file(LICENSE ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt DESTINATION .)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "Tesmo-${PROJECT_VERSION}-win64")
  # The zip opens into a folder of that name rather than spilling its files.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  include(GNUInstallDirs)
  install(TARGETS tesmo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A stripped install (CPack's) also drops the compilers' .comment notes, as Debian's own
  # packaging does.
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tesmo-cli\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")

  # Debian ships man pages compressed with gzip -9n (no name or time stamp in the header, so
  # that the same page always gives the same bytes).
  find_program(TESMO_GZIP gzip REQUIRED)
  # The page's header carries the project's version.
  set(manual_source ${PROJECT_BINARY_DIR}/cli/tesmo-cli.1)
  configure_file(cli/tesmo-cli.1 ${manual_source} @ONLY)
  set(manual_output ${PROJECT_BINARY_DIR}/cli/tesmo-cli.1.gz)
  add_custom_command(
    OUTPUT ${manual_output}
    COMMAND sh -c "\"$0\" -9n -c \"$1\" >\"$2\"" ${TESMO_GZIP} ${manual_source} ${manual_output}
    DEPENDS ${manual_source}
    COMMENT "Compressing the man page tesmo-cli.1"
    VERBATIM)
  add_custom_target(tesmo-cli-manpage ALL DEPENDS ${manual_output})
  install(FILES ${manual_output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  # The licence as Debian's machine-readable copyright file: the notice of LICENSE, under the
  # short name Debian gives the MIT licence (Expat), each line indented, blank lines as " .".
  file(READ LICENSE licence_text)
  string(REGEX REPLACE "^.*\nCopyright [(]c[)] ([^\n]*)\n\n" "" licence_terms "${licence_text}")
  string(REGEX MATCH "Copyright [(]c[)] ([^\n]*)" licence_holder "${licence_text}")
  set(licence_holder "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "\n+$" "" licence_terms "${licence_terms}")
  string(REGEX REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
  string(REGEX REPLACE "\n" "\n " licence_terms "${licence_terms}")
  file(WRITE ${PROJECT_BINARY_DIR}/packaging/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tesmo

Files: *
Copyright: ${licence_holder}
License: Expat
 ${licence_terms}
")
  install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tesmo-cli)
  # The package's changelog, in Debian's format, with the Maintainer of this build; its top
  # entry must be this version's.
  file(STRINGS packaging/changelog changelog_top LIMIT_COUNT 1)
  if(NOT changelog_top MATCHES "^tesmo-cli \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog has no entry for ${PROJECT_VERSION} at its top")
  endif()
  configure_file(packaging/changelog ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
  set(changelog_output ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(
    OUTPUT ${changelog_output}
    COMMAND sh -c "\"$0\" -9n -c \"$1\" >\"$2\"" ${TESMO_GZIP} ${PROJECT_BINARY_DIR}/packaging/changelog
      ${changelog_output}
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog
    COMMENT "Compressing the package's changelog"
    VERBATIM)
  add_custom_target(tesmo-cli-changelog ALL DEPENDS ${changelog_output})
  install(FILES ${changelog_output} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tesmo-cli)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_NAME tesmo-cli)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESMO_PACKAGE_MAINTAINER}")
  # The dependencies are read from the program's shared libraries by dpkg-shlibdeps (package
  # dpkg-dev), never typed in.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exact-fraction calculator for the terminal")
  # The long description, under the summary; CPack indents its lines as a control file wants.
  set(CPACK_PACKAGE_DESCRIPTION "Tesmo computes with exact fractions of arbitrary-length integers and shows
results to 32 significant digits (up to 64) in decimal, hexadecimal, octal
or binary. tesmo-cli types keys into the calculator from its arguments or
from standard input, line by line, and prints the display, so it works in
pipes and scripts. It has the scientific functions, bitwise operations,
statistics and memory of Tesmo's desktop program.")
endif()

set(CPACK_PACKAGE_NAME Tesmo)
set(CPACK_PACKAGE_VENDOR Tesmo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
include(CPack)
