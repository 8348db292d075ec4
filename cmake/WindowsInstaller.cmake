# What a Windows family gets: Quillo.exe without its debug sections, with the pristine book and the
# tune, as the installer "Quillo 2 Setup.exe" (made by NSIS's makensis, packaging/windows) and as a
# zip of the folder Quillo2. Both are part of the Windows build when makensis is there; their
# contents carry the time of SOURCE_DATE_EPOCH (or 1980-01-01), so the same sources give the same
# files.
if(NOT WIN32)
  return()
endif()

get_filename_component(data_default ${QUILLO_ART_DIR}/../data ABSOLUTE)
set(QUILLO_DATA_DIR ${data_default} CACHE PATH "The pristine pages and tune a Linux build made")
find_program(QUILLO_MINGW_STRIP ${QUILLO_MINGW_PREFIX}-strip REQUIRED)
find_program(QUILLO_MAKENSIS makensis)
if(NOT EXISTS ${QUILLO_DATA_DIR}/SaveQL02 OR NOT QUILLO_MAKENSIS)
  message(STATUS "No installer nor zip: they need makensis (Debian: nsis) and ${QUILLO_DATA_DIR}")
  return()
endif()

# The time of the release: strip writes it into the headers, and the zip gives it to its files.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  set(epoch 315532800)
endif()

set(stage ${CMAKE_BINARY_DIR}/Quillo2-release)
set(stripped ${stage}/Quillo.exe)
add_custom_command(OUTPUT ${stripped}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${epoch} ${QUILLO_MINGW_STRIP} --strip-all -o ${stripped} $<TARGET_FILE:Quillo>
  DEPENDS Quillo
  COMMENT "Stripping Quillo.exe")

set(installer "${CMAKE_BINARY_DIR}/Quillo 2 Setup.exe")
set(script ${CMAKE_SOURCE_DIR}/packaging/windows/quillo.nsi)
add_custom_command(OUTPUT ${installer}
  COMMAND ${QUILLO_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DPROGRAM=${stripped}
    -DDATA=${QUILLO_DATA_DIR} -DICON=${QUILLO_ART_OUT}/QLOIcon.ico -DOUTFILE=${installer} ${script}
  DEPENDS ${stripped} ${script} ${QUILLO_DATA_DIR}/quill2.mid
  COMMENT "Making the installer")

# The zip lists its files in a fixed order, each with the same time.
# The zip's entries carry neither owners nor Unix times (zip -X), and DOS times in UTC.
find_program(QUILLO_ZIP zip REQUIRED)
set(zip ${CMAKE_BINARY_DIR}/Quillo-${PROJECT_VERSION}-windows.zip)
set(zip_files Quillo2/Quillo.exe Quillo2/quill2.mid)
foreach(page RANGE 1 50)
  string(LENGTH ${page} digits)
  math(EXPR zeros "4 - ${digits}")
  string(REPEAT 0 ${zeros} padding)
  list(APPEND zip_files Quillo2/SaveQL02/p${padding}${page}.QL2)
endforeach()
set(zip_stage ${CMAKE_BINARY_DIR}/zip-stage)
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_stage}/Quillo2
  COMMAND ${CMAKE_COMMAND} -E copy ${stripped} ${QUILLO_DATA_DIR}/quill2.mid ${zip_stage}/Quillo2
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUILLO_DATA_DIR}/SaveQL02 ${zip_stage}/Quillo2/SaveQL02
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_stage} touch -d @${epoch} ${zip_files}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_stage}
    ${CMAKE_COMMAND} -E env TZ=UTC ${QUILLO_ZIP} -X -D -q ${zip} ${zip_files}
  DEPENDS ${stripped} ${QUILLO_DATA_DIR}/quill2.mid
  COMMENT "Making the zip of the Quillo2 folder")

add_custom_target(windows_release ALL DEPENDS ${installer} ${zip})
