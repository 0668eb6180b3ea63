# The Windows version resource and manifest. The resource script is generated
# from win/Purrow.rc.in so that its numbers come from the project version and
# PURROW_SHORT_VERSION, set once in the top-level CMakeLists.txt.

# Writes Purrow.rc into the current binary folder; its path goes to out_var.
function(purrow_configure_windows_resource out_var)
  set(PURROW_MANIFEST_FILE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Purrow.manifest")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/generated/Purrow.rc")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Purrow.rc.in" "${rc}" @ONLY)
  # The manifest is read by the resource compiler: rebuild when it changes.
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${PURROW_MANIFEST_FILE}")
  set(${out_var} "${rc}" PARENT_SCOPE)
endfunction()

# Compiles the resource into the executable target.
function(purrow_add_windows_resource target)
  purrow_configure_windows_resource(rc)
  target_sources(${target} PRIVATE "${rc}")
  if(MSVC)
    # The MSVC linker writes a manifest of its own; ours is in the resource.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
