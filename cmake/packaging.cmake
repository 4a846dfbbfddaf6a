# Install rules, the version resources of the Windows programs, and the
# packages that "make dist" writes with CPack. Included at the end of the
# top CMakeLists.txt, when every program target exists. The version is
# PROJECT_VERSION, from project().

set(AMBERSHORE_COPYRIGHT "Copyright (c) 2026 The Ambershore developers")
set(AMBERSHORE_LICENCE_NOTE "Free software under the MIT licence")

# What a user installs: the launcher, and the checker once it is built.
# Tests and stand-ins have no install rule.
set(ambershore_programs ambershore)
if(TARGET ambershore-check)
  list(APPEND ambershore_programs ambershore-check)
endif()
set(ambershore_description_ambershore
    "Ambershore, a launcher for game modifications")
set(ambershore_description_ambershore-check
    "Ambershore catalogue checker")

if(WIN32)
  # Shown by Windows under Properties, Details.
  foreach(program IN LISTS ambershore_programs)
    set(AMBERSHORE_RC_NAME ${program})
    set(AMBERSHORE_RC_DESCRIPTION "${ambershore_description_${program}}")
    set(rc_file ${PROJECT_BINARY_DIR}/packaging/${program}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in
                   ${rc_file} @ONLY)
    target_sources(${program} PRIVATE ${rc_file})
  endforeach()

  # The zip is unpacked into the game's folder: the programs and the
  # player's texts side by side, the texts with Windows line ends.
  set(texts_dir ${PROJECT_BINARY_DIR}/packaging/windows)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
                 ${texts_dir}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Ambershore.ini
                 ${texts_dir}/Ambershore.ini @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE
                 ${texts_dir}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  # The guide to the catalogue, as text that Notepad opens.
  configure_file(${PROJECT_SOURCE_DIR}/docs/catalogue-format.md
                 ${texts_dir}/catalogue-format.txt @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS ${ambershore_programs} RUNTIME DESTINATION .)
  install(FILES ${texts_dir}/README.txt ${texts_dir}/Ambershore.ini
                ${texts_dir}/LICENSE.txt ${texts_dir}/catalogue-format.txt
          DESTINATION .)
else()
  # Named after the package, not after the project.
  set(CMAKE_INSTALL_DOCDIR share/doc/ambershore
      CACHE PATH "Documentation (share/doc/ambershore)")
  include(GNUInstallDirs)
  install(TARGETS ${ambershore_programs}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/man/ambershore.6
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  if(TARGET ambershore-check)
    install(FILES ${PROJECT_SOURCE_DIR}/man/ambershore-check.1
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
  # The players' README is the one of the zip, with Unix line ends; the
  # developers' README.md (make targets, CI) is no use to an installed
  # program and stays in the source tree. The sample catalogue is the
  # zip's with a Linux path, the folder MODS/ beside the game.
  set(texts_dir ${PROJECT_BINARY_DIR}/packaging/linux)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
                 ${texts_dir}/README @ONLY NEWLINE_STYLE UNIX)
  set(docs CHANGELOG.md LICENSE)
  if(EXISTS ${PROJECT_SOURCE_DIR}/docs/catalogue-format.md)
    list(APPEND docs docs/catalogue-format.md)
  endif()
  list(TRANSFORM docs PREPEND ${PROJECT_SOURCE_DIR}/)
  install(FILES ${texts_dir}/README ${docs}
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/Ambershore.ini
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
endif()

# Packages. Architecture names as the file names use them.
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" ambershore_arch)
if(ambershore_arch MATCHES "^(amd64|x64)$")
  set(ambershore_arch x86_64)
endif()

set(CPACK_PACKAGE_NAME ambershore)
set(CPACK_PACKAGE_VENDOR "The Ambershore developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console launcher for modifications of the game TALVOR.EXE")
# Debian shows these lines as they are, so they are kept short.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Ambershore sits in the game's folder, reads Ambershore.ini, shows a\n"
  "numbered menu of the modifications listed there and launches the one\n"
  "the player picks: it moves the game's demo files aside, has the archive\n"
  "tool QUILLBOX.EXE extract the modification's demo files, runs the game,\n"
  "then deletes the extracted files and gives the game's own back their\n"
  "names. ambershore-check reads the same file with the launcher's own\n"
  "readers and reports what the launcher would reject or pass over.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "The Ambershore developers <ambershore@example.org>")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME
      ambershore-${PROJECT_VERSION}-windows-${ambershore_arch})
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_PACKAGE_FILE_NAME
      ambershore-${PROJECT_VERSION}-linux-${ambershore_arch})
  # The Debian package: ambershore_VERSION_ARCH.deb.
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # Not "games": Debian keeps that for packages with programs in /usr/games.
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Debian's layout of the documentation (copyright, changelog.gz,
  # compressed manual pages) is made in the staging tree, and the tar.gz
  # gets the players' README at its top as well.
  set(CPACK_PRE_BUILD_SCRIPTS
      ${PROJECT_SOURCE_DIR}/packaging/debian/debian_tree.cmake
      ${PROJECT_SOURCE_DIR}/packaging/tarball_top.cmake)
  set(CPACK_AMBERSHORE_README ${texts_dir}/README)
  set(CPACK_AMBERSHORE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
  set(CPACK_AMBERSHORE_COPYRIGHT ${AMBERSHORE_COPYRIGHT})
  set(CPACK_AMBERSHORE_DOCDIR ${CMAKE_INSTALL_DOCDIR})
  set(CPACK_AMBERSHORE_MANDIR ${CMAKE_INSTALL_MANDIR})
  set(CPACK_AMBERSHORE_STRIP ${CMAKE_STRIP})
endif()

include(CPack)
