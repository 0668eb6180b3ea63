# purrow_add_test(<name> SOURCES <files...> LIBS <libraries...> [STANDALONE] [TEST_NAME <name>])
# One Qt Test executable, run headless by CTest with a private runtime folder
# (so the sound layer never reaches a real audio server) and a time-out. It is
# built after the generated pictures, sounds and levels it may read.
# The game's tests link the platform's test doubles and the developer flag
# switched on; a STANDALONE test (the generated data's checks) links only LIBS.
# TEST_NAME names the CTest test when it differs from the executable's name.
function(purrow_add_test name)
  cmake_parse_arguments(T "STANDALONE" "TEST_NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TEST_NAME)
    set(T_TEST_NAME ${name})
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  if(NOT T_STANDALONE)
    target_link_libraries(${name} PRIVATE purrow_platform_testing purrow_devflag_on)
  endif()
  target_compile_definitions(${name} PRIVATE
    PURROW_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PURROW_RESOURCES_DIR="${PURROW_RESOURCES_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  foreach(generated purrow-art purrow-levels)
    if(TARGET ${generated})
      add_dependencies(${name} ${generated})
    endif()
  endforeach()
  add_test(NAME ${T_TEST_NAME} COMMAND ${name})
  set(runtime "${CMAKE_BINARY_DIR}/tests/runtime")
  file(MAKE_DIRECTORY "${runtime}")
  file(CHMOD "${runtime}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set_tests_properties(${T_TEST_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${runtime};QT_LOGGING_RULES=qt.multimedia*=false"
    TIMEOUT 300)
endfunction()
