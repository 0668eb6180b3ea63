# purrow_add_test(<name> SOURCES <files...> LIBS <libraries...>)
# One Qt Test executable, run headless by CTest with a private runtime folder
# so the sound layer never reaches a real audio server.
function(purrow_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} purrow_platform_testing purrow_devflag_on Qt6::Test)
  target_compile_definitions(${name} PRIVATE
    PURROW_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PURROW_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    PURROW_RESOURCES_DIR="${PURROW_RESOURCES_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  foreach(generated purrow-art purrow-levels)
    if(TARGET ${generated})
      add_dependencies(${name} ${generated})
    endif()
  endforeach()
  add_test(NAME ${name} COMMAND ${name})
  set(runtime "${CMAKE_BINARY_DIR}/tests/runtime")
  file(MAKE_DIRECTORY "${runtime}")
  file(CHMOD "${runtime}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${runtime};QT_LOGGING_RULES=qt.multimedia*=false"
    TIMEOUT 300)
endfunction()
