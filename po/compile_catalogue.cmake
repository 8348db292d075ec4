# cmake -DMSGFMT= -DMSGCMP= -DPO= -DPOT= -DMO= -P compile_catalogue.cmake
# Compiles a catalogue, refusing one with a format fault, a fuzzy or untranslated message, or a
# message of the template that it lacks.
execute_process(COMMAND ${MSGFMT} --check --statistics -o ${MO} ${PO}
                RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PO}: msgfmt --check failed:\n${report}")
endif()
if(report MATCHES "fuzzy|untranslated")
  file(REMOVE ${MO})
  message(FATAL_ERROR "${PO}: every message must be translated, none fuzzy: ${report}")
endif()
execute_process(COMMAND ${MSGCMP} ${PO} ${POT} RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  file(REMOVE ${MO})
  message(FATAL_ERROR "${PO}: does not hold every message of ${POT}:\n${report}")
endif()
