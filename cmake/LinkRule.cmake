# The folders of the program stand on one another: shell/'s floor (the shared facts, the log, the
# sounds, whole-file writes) at the bottom; music/ and page/ on it; screen/ and print/ on page/;
# the rest of shell/ on top. Each folder is a library that links only those below it.
#
# quillo_check_links(LIBRARY) makes LIBRARY_links, an executable of the whole of LIBRARY and an
# empty main, built with the rest of the Linux tree: a call into a folder that LIBRARY does not
# link is left undefined, and fails that link.
set(QUILLO_LINK_CHECK_SOURCE ${CMAKE_BINARY_DIR}/link_check.cpp)
file(WRITE ${QUILLO_LINK_CHECK_SOURCE} "int main() { return 0; }\n")

# quillo_link_check(NAME SOURCE...) makes the executable NAME of the sources and an empty main.
function(quillo_link_check name)
  add_executable(${name} ${ARGN} ${QUILLO_LINK_CHECK_SOURCE})
endfunction()

function(quillo_check_links library)
  if(NOT WIN32)
    quillo_link_check(${library}_links)
    target_link_libraries(${library}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endif()
endfunction()
