# The folders of the program stand on one another: shell/base/, the floor (the shared facts, the
# log, the settings, the sounds, whole-file writes), at the bottom; music/ and page/ on it; screen/
# and print/ on page/; shell/'s top above them all. Each folder is a library that sees and links
# only those below it: its sources find, by their path from the top of the tree, only the headers
# of the folders it links and of the Windows interface, and it is linked whole into an executable
# of its own with an empty main, so that a call into a folder it does not link, declared by hand,
# fails that link.

set(QUILLO_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)
set(QUILLO_LINK_CHECK_SOURCE ${CMAKE_BINARY_DIR}/link_check.cpp)
file(WRITE ${QUILLO_LINK_CHECK_SOURCE} "int main() { return 0; }\n")

# quillo_folder_headers(LIBRARY FOLDER [HEADER...]) puts FOLDER's headers (all of them, or only
# the HEADERs named) in the view of LIBRARY and of what links it, and nothing else of FOLDER.
function(quillo_folder_headers library folder)
  set(root ${QUILLO_INCLUDE_ROOTS}/${library})
  set(view ${root}/${folder})
  get_filename_component(parent ${view} DIRECTORY)
  # The view is made anew at each configure: the first call for a library removes what an earlier
  # one left (links only: the removal follows no link into the sources).
  get_property(made GLOBAL PROPERTY quillo_view_made_${library})
  if(NOT made)
    file(REMOVE_RECURSE ${root})
    set_property(GLOBAL PROPERTY quillo_view_made_${library} TRUE)
  endif()
  if(ARGN)
    file(MAKE_DIRECTORY ${view})
    foreach(header ${ARGN})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${header} ${view}/${header} SYMBOLIC)
    endforeach()
  else()
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${view} SYMBOLIC)
  endif()
  target_include_directories(${library} PUBLIC ${root})
endfunction()

# The Windows interface as the program sees it: platform/winapi.h and the headers it includes, and
# they theirs, each linked into a folder of the build tree; no other header of platform/. The list
# is read again whenever one of them changes.
set(QUILLO_WINDOWS_INTERFACE_VIEW ${QUILLO_INCLUDE_ROOTS}/windows_interface)
file(REMOVE_RECURSE ${QUILLO_WINDOWS_INTERFACE_VIEW})
set(headers_to_read platform/winapi.h)
set(interface_headers "")
while(headers_to_read)
  list(POP_FRONT headers_to_read header)
  if(header IN_LIST interface_headers)
    continue()
  endif()
  list(APPEND interface_headers ${header})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${header})
  file(STRINGS ${CMAKE_SOURCE_DIR}/${header} include_lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line ${include_lines})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" included "${line}")
    list(APPEND headers_to_read ${included})
  endforeach()
endwhile()
foreach(header ${interface_headers})
  get_filename_component(folder ${QUILLO_WINDOWS_INTERFACE_VIEW}/${header} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${QUILLO_WINDOWS_INTERFACE_VIEW}/${header} SYMBOLIC)
endforeach()

# The libraries of the platform's host put some of their headers in the compiler's own folders,
# where no include path hides them. The program's sources find, before those folders, a stand-in
# for each of them that stops the compile and names the header.
set(QUILLO_HOST_LIBRARY_HEADERS
  SDL2 cairo cups alsa asoundlib.h fluidsynth fluidsynth.h X11 wayland-*.h zlib.h zconf.h png.h
  pngconf.h pnglibconf.h libpng16)
set(QUILLO_HOST_HEADER_STAND_INS ${QUILLO_INCLUDE_ROOTS}/host_header_stand_ins)
file(REMOVE_RECURSE ${QUILLO_HOST_HEADER_STAND_INS})
file(MAKE_DIRECTORY ${QUILLO_HOST_HEADER_STAND_INS})
if(NOT WIN32)
  foreach(system_folder ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    foreach(entry ${QUILLO_HOST_LIBRARY_HEADERS})
      file(GLOB library_files LIST_DIRECTORIES false RELATIVE ${system_folder} ${system_folder}/${entry})
      file(GLOB_RECURSE library_headers RELATIVE ${system_folder} ${system_folder}/${entry}/*)
      list(APPEND library_headers ${library_files})
      foreach(header ${library_headers})
        file(WRITE ${QUILLO_HOST_HEADER_STAND_INS}/${header}
          "#error \"<${header}> is a header of the platform's host: the program sees only "
          "platform/winapi.h and the headers it includes\"\n")
      endforeach()
    endforeach()
  endforeach()
endif()

# quillo_folder_view(TARGET) takes the top of the tree out of TARGET's include path, so that it
# sees only the headers of the libraries it links, and puts the stand-ins for the host's headers
# first in it.
function(quillo_folder_view target)
  set_property(TARGET ${target} PROPERTY INCLUDE_DIRECTORIES ${QUILLO_HOST_HEADER_STAND_INS})
endfunction()

# quillo_windows_interface(LIBRARY) puts the Windows interface in the view of LIBRARY and of what
# links it, and links its implementation: Windows' own libraries, or platform/'s.
function(quillo_windows_interface library)
  target_include_directories(${library} PUBLIC ${QUILLO_WINDOWS_INTERFACE_VIEW})
  if(WIN32)
    target_link_libraries(${library} PUBLIC ddraw winmm comdlg32 gdiplus gdi32 user32 kernel32)
  else()
    target_link_libraries(${library} PUBLIC quillo_platform)
  endif()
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
