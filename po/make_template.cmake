# cmake -DXGETTEXT= -DVERSION= -DTOP= -DOUT= -P make_template.cmake
# Writes the catalogues' template from the English sources: the program's words, then the desktop
# entry's and the AppStream metadata's (read with xgettext's own rules for those formats).
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword= --keyword=NC_:1c,2
          --add-comments=TRANSLATORS --add-location=file "--package-name=Quillo 2"
          --package-version=${VERSION} --msgid-bugs-address=quillo2@example.org
          "--copyright-holder=The Quillo 2 developers" -o ${OUT} art/graphics/titles.cpp art/graphics/cards.cpp
  WORKING_DIRECTORY ${TOP} RESULT_VARIABLE result)
if(result EQUAL 0)
  execute_process(
    COMMAND ${XGETTEXT} --join-existing --from-code=UTF-8 --add-comments=TRANSLATORS
            --add-location=file -o ${OUT} packaging/quillo.desktop.in
            packaging/io.github.quillo.quillo2.metainfo.xml
    WORKING_DIRECTORY ${TOP} RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
