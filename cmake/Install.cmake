# Installing Quillo 2 (cmake --install) and its Debian package (cpack -G DEB): the program, the
# pristine pages and tune, the launcher that runs the program in the user's data directory, the
# desktop entry and the icons. Directories are relative to the installation prefix.
if(WIN32)
  return()
endif()
include(GNUInstallDirs)

# The launcher, the program and the pristine book (tests/install checks this layout). The pristine
# book goes where Debian keeps games' read-only data, never into the child's book folder
# (share/quillo), which a per-user install under ~/.local would otherwise overwrite.
set(QUILLO_INSTALL_LAUNCHER_DIR games)
set(QUILLO_INSTALL_PROGRAM_DIR lib/quillo)
set(QUILLO_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/quillo)

install(TARGETS quillo RUNTIME DESTINATION ${QUILLO_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${QUILLO_DATA_OUT}/SaveQL02 DESTINATION ${QUILLO_INSTALL_DATA_DIR}
  FILES_MATCHING PATTERN "p[0-9][0-9][0-9][0-9].QL2")
install(FILES ${QUILLO_DATA_OUT}/quill2.mid DESTINATION ${QUILLO_INSTALL_DATA_DIR})

# The launcher finds the program and the book from its own place, so that an installed tree
# works under any prefix.
file(RELATIVE_PATH LAUNCHER_TO_PROGRAM
  /${QUILLO_INSTALL_LAUNCHER_DIR} /${QUILLO_INSTALL_PROGRAM_DIR})
file(RELATIVE_PATH LAUNCHER_TO_DATA /${QUILLO_INSTALL_LAUNCHER_DIR} /${QUILLO_INSTALL_DATA_DIR})
configure_file(packaging/quillo.in packaging/quillo @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/quillo DESTINATION ${QUILLO_INSTALL_LAUNCHER_DIR})

# The desktop entry names the launcher by its installed path, known only when installing; its
# template and the AppStream metadata carry every language's translations (po/CMakeLists.txt).
install(CODE "
  set(QUILLO_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${QUILLO_INSTALL_LAUNCHER_DIR}/quillo\")
  set(entry \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/quillo.desktop\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${entry}\")
  configure_file(\"${QUILLO_ART_OUT}/packaging/quillo.desktop.in\" \"\$ENV{DESTDIR}\${entry}\" @ONLY)
  # The manifest lists files without DESTDIR, as CMake lists the others.
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry}\")
")
foreach(size 16 32 48 64 128 256)
  install(FILES ${QUILLO_ART_OUT}/icons/${size}x${size}/apps/quillo.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# What a distribution expects beside the program: the AppStream metadata that software centres
# show, the manual page, and the copyright and changelog files in Debian's formats. The manual
# page and the changelog are compressed as Debian's tools do (gzip -9n: no name, no time stamp).
install(FILES ${QUILLO_ART_OUT}/packaging/io.github.quillo.quillo2.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(QUILLO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillo)
foreach(compressed packaging/quillo.6 packaging/changelog)
  get_filename_component(name ${compressed} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${compressed} ${name}
    COMMAND gzip -9nf ${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/packaging
    DEPENDS ${compressed})
  list(APPEND QUILLO_COMPRESSED_DOCS ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/quillo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The manual page in each language, translated by po4a from the catalogues (po/CMakeLists.txt).
foreach(code ${QUILLO_LANGUAGE_CODES})
  set(page ${CMAKE_BINARY_DIR}/packaging/man/${code}/quillo.6.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man/${code}
    COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${QUILLO_ART_OUT}/man/${code}/quillo.6 ${page}
    DEPENDS ${QUILLO_ART_OUT}/man/${code}/quillo.6
    VERBATIM)
  list(APPEND QUILLO_COMPRESSED_DOCS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${code}/man6)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${QUILLO_COMPRESSED_DOCS})
add_dependencies(compressed_docs art)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz packaging/copyright
  DESTINATION ${QUILLO_DOC_DIR})
# The settings file, every key commented, to copy and edit.
install(FILES packaging/quillo.ini DESTINATION ${QUILLO_DOC_DIR}/examples)

# The maintainer's address stands in until the project has one of its own.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quillo 2 <quillo2@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "full-screen colouring book for young children
Quillo 2 shows one line-art page at a time inside a decorated frame.
The child picks a colour from eight tabs of 28 swatches and clicks
inside a region, which floods with colour to a little sound. The book
has 50 pages, each kept with its colours from one run to the next.
Pages can be printed, and a tune plays in the background.")
# The libraries from dpkg-shlibdeps; the font and the General MIDI soundfont are opened by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, timgm6mb-soundfont | fluid-soundfont-gm")
# Printing needs a CUPS scheduler; the PDF printer prints to files.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups, printer-driver-cups-pdf")
include(CPack)
