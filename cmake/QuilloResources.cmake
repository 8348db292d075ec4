# quillo_compile_resources(TARGET SCRIPT FILE_FOLDER [REGISTRATION]): adds to TARGET the resources
# of the resource script SCRIPT, whose file names are looked up in FILE_FOLDER. The resource
# compiler reruns when the script or any file it embeds changes. With REGISTRATION, the table
# registers when kernel::REGISTRATION() is called (for a library's own resources), and TARGET is
# not linked to the platform (it is part of it).
function(quillo_compile_resources target script folder)
  get_filename_component(stem ${script} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${stem}_resources)
  set(form)
  if(EMSCRIPTEN)
    set(form --wasm)
  endif()
  add_custom_command(OUTPUT ${out}.s ${out}.cpp
    COMMAND quillo_rc ${form} ${script} ${folder} ${out}.s ${out}.cpp ${out}.d ${ARGN}
    DEPENDS quillo_rc ${script}
    DEPFILE ${out}.d
    COMMENT "Compiling the resource script ${stem}.rc"
    VERBATIM)
  target_sources(${target} PRIVATE ${out}.s ${out}.cpp)
  if(NOT ARGN)
    target_link_libraries(${target} PUBLIC quillo_platform)
  endif()
endfunction()
