# cmake -DXGETTEXT= -DVERSION= -DTOP= -DOUT= -P make_template.cmake
# Writes the catalogues' template from the English sources.
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword= --keyword=NC_:1c,2
          --add-comments=TRANSLATORS --add-location=file "--package-name=Quillo 2"
          --package-version=${VERSION} --msgid-bugs-address=quillo2@example.org
          "--copyright-holder=The Quillo 2 developers" -o ${OUT} art/graphics/titles.cpp art/graphics/cards.cpp
  WORKING_DIRECTORY ${TOP} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
