# cmake -DXGETTEXT= -DPO4A= -DSTRINGS= -DVERSION= -DTOP= -DOUT= -P make_template.cmake
# Writes the catalogues' template from the English sources: the program's words (the artwork's,
# then the string tables of the program and of the platform, which the tool quillo_strings
# STRINGS reads), then the desktop entry's and the AppStream metadata's (read with xgettext's own
# rules for those formats), then the usage text's and the manual page's, which po4a reads into a
# template of their own that is joined to the rest.
# The header, which each run of xgettext writes again.
set(header "--package-name=Quillo 2" --package-version=${VERSION}
           --msgid-bugs-address=quillo2@example.org "--copyright-holder=The Quillo 2 developers")
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword= --keyword=NC_:1c,2
          --add-comments=TRANSLATORS --add-location=file ${header} -o ${OUT}
          art/graphics/titles.cpp art/graphics/cards.cpp
  WORKING_DIRECTORY ${TOP} RESULT_VARIABLE result)
if(result EQUAL 0)
  set(strings_pot ${CMAKE_CURRENT_BINARY_DIR}/strings.pot)
  set(platform_pot ${CMAKE_CURRENT_BINARY_DIR}/platform-strings.pot)
  execute_process(COMMAND ${STRINGS} template resources/quillo.rc resources/quillo.rc ${strings_pot}
                  WORKING_DIRECTORY ${TOP} RESULT_VARIABLE result)
endif()
if(result EQUAL 0)
  execute_process(COMMAND ${STRINGS} template platform/platform.rc platform/platform.rc
                          ${platform_pot}
                  WORKING_DIRECTORY ${TOP} RESULT_VARIABLE result)
endif()
if(result EQUAL 0)
  execute_process(
    COMMAND ${XGETTEXT} --join-existing --from-code=UTF-8 --add-comments=TRANSLATORS
            --add-location=file ${header} -o ${OUT} ${strings_pot} ${platform_pot} packaging/quillo.desktop.in
            packaging/io.github.quillo.quillo2.metainfo.xml
    WORKING_DIRECTORY ${TOP} RESULT_VARIABLE result)
endif()
if(result EQUAL 0)
  set(documents_pot ${CMAKE_CURRENT_BINARY_DIR}/documents.pot)
  set(config ${CMAKE_CURRENT_BINARY_DIR}/documents-template.cfg)
  file(WRITE ${config} "[po4a_paths] ${documents_pot}\n"
                       "[options] opt:\"--master-charset=UTF-8 --porefs=file\"\n"
                       "[type: text] resources/usage.txt\n"
                       "[type: man] packaging/quillo.6\n")
  file(REMOVE ${documents_pot})
  # po4a says on standard error that the template it writes has no catalogues beside it.
  execute_process(COMMAND ${PO4A} --no-translations ${config}
                  WORKING_DIRECTORY ${TOP} RESULT_VARIABLE result OUTPUT_VARIABLE report
                  ERROR_VARIABLE report)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "po4a failed:\n${report}")
  endif()
  execute_process(COMMAND ${XGETTEXT} --join-existing ${header} -o ${OUT} ${documents_pot}
                  WORKING_DIRECTORY ${TOP} RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
