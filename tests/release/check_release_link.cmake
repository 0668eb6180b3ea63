# cmake -DGAME=<the game> -DNM=<nm> -P check_release_link.cmake
#
# Reads the linker's map of the game (which object files went in) and its
# demangled symbols. Fails when the developer flag that says true, the tool
# installer or any part of the developer tools' library was linked.

if(NOT EXISTS "${GAME}" OR NOT EXISTS "${GAME}.map")
  message(FATAL_ERROR "The game or its link map is missing: ${GAME}")
endif()
file(READ "${GAME}.map" map)

foreach(wanted "platform/devflag/developer_off.cpp.o" "devtools/opener/developer_tools_off.cpp.o"
               "libpurrow_windows.a")
  string(FIND "${map}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The release game does not link ${wanted}")
  endif()
endforeach()
foreach(unwanted "developer_on.cpp.o" "developer_tools_on.cpp.o" "libpurrow_devtools.a")
  string(FIND "${map}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The release game links ${unwanted}")
  endif()
endforeach()

execute_process(COMMAND "${NM}" -C "${GAME}" OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "nm could not read ${GAME}")
endif()
# The symbols are there to be read: the play window is.
string(FIND "${symbols}" "wdwGame::" at)
if(at EQUAL -1)
  message(FATAL_ERROR "No play window symbol in ${GAME}: the check cannot see anything")
endif()
foreach(unwanted "wdwEditor::" "EditorCanvas::" "trevio_desktopTextArea::" "mazeeditor::")
  string(FIND "${symbols}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The release game holds the developer tools' symbol ${unwanted}")
  endif()
endforeach()
message(STATUS "The release game links the developer flag off and no developer tool")
