# Fails when a file under src/ includes a header of a higher layer. Every
# library exports the whole of src/ as its include folder, so without this
# only the linker would notice, and only once the header's code is used.
#
#   cmake -DSOURCE_DIR=<src folder> -P check_layers.cmake

# Lowest first: a layer may include its own headers and those of the layers
# before it.
set(layers platform core storage play shell windows devtools)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "no source folder '${SOURCE_DIR}'")
endif()

set(problems "")
set(checked 0)
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} rank)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp" "${SOURCE_DIR}/${layer}/*.h.in")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([A-Za-z_]+)/.*$" "\\1" target "${line}")
      list(FIND layers ${target} target_rank)
      if(target_rank GREATER rank)
        file(RELATIVE_PATH where "${SOURCE_DIR}" "${file}")
        string(STRIP "${line}" line)
        list(APPEND problems "  ${where}: ${line} (${layer} may not use ${target})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no source files found under '${SOURCE_DIR}'")
endif()
if(problems)
  list(LENGTH problems count)
  string(REPLACE ";" "\n" problems "${problems}")
  message(FATAL_ERROR "${count} include(s) point to a higher layer "
                      "(order: platform, core, storage, play, shell, windows, devtools):\n${problems}")
endif()
message(STATUS "${checked} files: every include points to the same or a lower layer")
