# The web build (scripts/build-web, under emscripten's toolchain): it takes the artwork, the
# pristine book and the resource compiler from a Linux build tree (QUILLO_ART_FROM), and makes
# site/, a folder of static files that any web server can serve.
if(NOT QUILLO_ART_FROM)
  message(FATAL_ERROR "The web build needs QUILLO_ART_FROM, a Linux build tree with its tools")
endif()
add_executable(quillo_rc IMPORTED)
set_target_properties(quillo_rc PROPERTIES IMPORTED_LOCATION ${QUILLO_ART_FROM}/tools/rc/quillo_rc)

# The program as quillo.js and quillo.wasm in site/, with the pristine book in quillo.data, the
# page and its fonts beside them. No threads (a page without cross-origin isolation has no
# SharedArrayBuffer): Asyncify lets the program wait for input inside its message loop, and for
# the browser's encoding of a PNG file. Static data starts above 64 KiB, where no resource name's
# address can pass for a numeric ID. The program's end ends the runtime, so that the page can say
# that it closed.
function(quillo_web_site target)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(web ${CMAKE_SOURCE_DIR}/platform/host/web)
  # The synthesizer from npm (scripts/build-web installs it from the lock file).
  set(synth ${web}/node_modules/js-synthesizer)
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sASYNCIFY "-sASYNCIFY_IMPORTS=[\"quillo_web_wait\",\"quillo_web_save_png\"]"
    -sASYNCIFY_STACK_SIZE=65536
    -sGLOBAL_BASE=65536 -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
    -sFORCE_FILESYSTEM -sEXIT_RUNTIME
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--preload-file ${QUILLO_DATA_OUT}/SaveQL02@/pristine/SaveQL02"
    "SHELL:--preload-file ${QUILLO_DATA_OUT}/quill2.mid@/pristine/quill2.mid")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js
    ${web}/service_worker.js.in ${web}/site_worker.cmake)
  file(GLOB page_files CONFIGURE_DEPENDS ${web}/site/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_files})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${web}/site ${site}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${QUILLO_REGULAR_FONT_FILE} ${QUILLO_BOLD_FONT_FILE}
            ${site}/fonts
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/icons
    COMMAND ${CMAKE_COMMAND} -E copy ${QUILLO_ART_OUT}/icons/128x128/apps/quillo.png
            ${site}/icons/128.png
    COMMAND ${CMAKE_COMMAND} -E copy ${QUILLO_ART_OUT}/icons/256x256/apps/quillo.png
            ${site}/icons/256.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/synth
    COMMAND ${CMAKE_COMMAND} -E copy ${synth}/dist/js-synthesizer.min.js
            ${synth}/dist/js-synthesizer.worklet.min.js ${synth}/externals/libfluidsynth-2.4.6.js
            ${synth}/externals/LICENSE.fluidsynth.txt ${QUILLO_WEB_SOUNDFONT} ${site}/synth
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${web}/service_worker.js.in
            -P ${web}/site_worker.cmake
    VERBATIM)
endfunction()
set(QUILLO_REGULAR_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(QUILLO_BOLD_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# The small General MIDI SoundFont of Debian's timgm6mb-soundfont.
set(QUILLO_WEB_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2)
