# The folders of the program stand on one another: shell/'s floor (the shared facts, the log, the
# sounds, whole-file writes) at the bottom; music/ and page/ on it; screen/ and print/ on page/;
# the rest of shell/ on top. Each folder is a library that sees and links only those below it:
# its sources find, by their path from the top of the tree, only the headers of the folders it
# links, and it is linked whole into an executable of its own with an empty main, so that a call
# into a folder it does not link, declared by hand, fails that link.

set(QUILLO_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)
set(QUILLO_LINK_CHECK_SOURCE ${CMAKE_BINARY_DIR}/link_check.cpp)
file(WRITE ${QUILLO_LINK_CHECK_SOURCE} "int main() { return 0; }\n")

# quillo_folder_headers(LIBRARY FOLDER [HEADER...]) puts FOLDER's headers (all of them, or only
# the HEADERs named) in the view of LIBRARY and of what links it, and nothing else of FOLDER.
function(quillo_folder_headers library folder)
  set(root ${QUILLO_INCLUDE_ROOTS}/${library})
  set(view ${root}/${folder})
  if(IS_SYMLINK ${view})
    file(REMOVE ${view})
  elseif(IS_DIRECTORY ${view})
    file(GLOB old_links ${view}/*)
    file(REMOVE ${old_links})
  endif()
  if(ARGN)
    file(MAKE_DIRECTORY ${view})
    foreach(header ${ARGN})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${view}/${header} SYMBOLIC)
    endforeach()
  else()
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view} SYMBOLIC)
  endif()
  target_include_directories(${library} PUBLIC ${root})
endfunction()

# quillo_folder_view(TARGET) takes the top of the tree out of TARGET's include path, so that it
# sees only the headers of the libraries it links.
function(quillo_folder_view target)
  set_property(TARGET ${target} PROPERTY INCLUDE_DIRECTORIES "")
endfunction()

# quillo_link_check(NAME SOURCE...) makes the executable NAME of the sources and an empty main.
function(quillo_link_check name)
  add_executable(${name} ${ARGN} ${QUILLO_LINK_CHECK_SOURCE})
endfunction()

# quillo_folder_library(LIBRARY FOLDER SOURCES source... [HEADERS header...] [LINKS library...])
# makes the library of FOLDER's SOURCES, with FOLDER's headers (or only the HEADERs named) in
# view of what links it, linking the LINKS below it.
function(quillo_folder_library library folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;HEADERS;LINKS")
  add_library(${library} STATIC ${arg_SOURCES})
  quillo_folder_view(${library})
  quillo_folder_headers(${library} ${folder} ${arg_HEADERS})
  target_link_libraries(${library} PUBLIC ${arg_LINKS})
  # The link check is the Linux linker's (the web build has no whole-archive linking).
  if(NOT WIN32 AND NOT EMSCRIPTEN)
    quillo_link_check(${library}_links)
    target_link_libraries(${library}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endif()
endfunction()
