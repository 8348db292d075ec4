# cmake -DPO4A= -DTOP= -DPO_DIR= -DLANGUAGES= -DUSAGE_OUT= -DMAN_OUT= -DWORK=
#       -P translate_documents.cmake
# Translates the usage text into USAGE_OUT/usage-LANG.txt and the manual page into
# MAN_OUT/LANG/quillo.6 from the catalogues of PO_DIR, which po4a only reads (--no-update); the
# build has checked beforehand that they translate every message.
file(MAKE_DIRECTORY ${WORK})
set(config ${WORK}/documents.cfg)
string(REPLACE ";" " " languages "${LANGUAGES}")
file(WRITE ${config}
  "[po4a_langs] ${languages}\n"
  "[po4a_paths] ${PO_DIR}/quillo.pot $lang:${PO_DIR}/$lang.po\n"
  "[options] opt:\"--master-charset=UTF-8 --localized-charset=UTF-8 --keep=100\"\n"
  "[type: text] resources/usage.txt $lang:${USAGE_OUT}/usage-$lang.txt\n"
  "[type: man] packaging/quillo.6 $lang:${MAN_OUT}/$lang/quillo.6\n")
set(outputs)
foreach(code ${LANGUAGES})
  list(APPEND outputs ${USAGE_OUT}/usage-${code}.txt ${MAN_OUT}/${code}/quillo.6)
endforeach()
# po4a writes only what is older than its sources; everything is made afresh.
file(REMOVE ${outputs})
execute_process(COMMAND ${PO4A} --no-update ${config}
                WORKING_DIRECTORY ${TOP} RESULT_VARIABLE result OUTPUT_VARIABLE report
                ERROR_VARIABLE report)
foreach(output ${outputs})
  if(NOT EXISTS ${output})
    set(result "${output} was not written")
  endif()
endforeach()
if(NOT result EQUAL 0)
  file(REMOVE ${outputs})
  message(FATAL_ERROR "po4a failed: ${result}\n${report}")
endif()
