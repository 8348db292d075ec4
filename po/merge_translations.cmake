# cmake -DMSGFMT= -DFORMAT=desktop|xml -DTEMPLATE= -DPO_DIR= -DLANGUAGES= -DWORK= -DOUT=
#       -P merge_translations.cmake
# Writes TEMPLATE with every language's translations merged in (Name[fr]=, xml:lang="fr"), as
# msgfmt --desktop or --xml does from a folder of catalogues and its LINGUAS file, which is made
# here from LANGUAGES.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPLACE ";" "\n" linguas "${LANGUAGES}")
file(WRITE ${WORK}/LINGUAS "${linguas}\n")
foreach(code ${LANGUAGES})
  file(COPY ${PO_DIR}/${code}.po DESTINATION ${WORK})
endforeach()
execute_process(COMMAND ${MSGFMT} --${FORMAT} --template=${TEMPLATE} -d ${WORK} -o ${OUT}
                RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0 OR NOT report STREQUAL "")
  file(REMOVE ${OUT})
  message(FATAL_ERROR "msgfmt --${FORMAT} on ${TEMPLATE} failed:\n${report}")
endif()
