# Makes the template again into OUT and compares it with COMMITTED, but for its creation date.
include(${TOP}/po/make_template.cmake)
foreach(file OUT COMMITTED)
  file(STRINGS ${${file}} lines)
  list(FILTER lines EXCLUDE REGEX "^\"POT-Creation-Date:")
  set(${file}_lines "${lines}")
endforeach()
if(NOT OUT_lines STREQUAL COMMITTED_lines)
  message(FATAL_ERROR "po/quillo.pot is not what the sources give: "
                      "cmake --build build --target update_pot")
endif()
