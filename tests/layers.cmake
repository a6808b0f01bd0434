# Layers a reader can trust: app/ -> sales/ -> inventory/ -> accounting/ -> core/ -> platform/.
# A folder includes only folders to its right. Every include of every folder is read; one that
# points left is named with its file, and the check fails.
#   cmake -DSOURCE_DIR=<the tree> -P tests/layers.cmake
set(layers app sales inventory accounting core platform)
string(JOIN "|" any ${layers})
set(wrong "")
foreach(folder IN LISTS layers)
  list(FIND layers ${folder} here)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*)
  foreach(file IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      # "core/x.h", <core/x.h> and "../core/x.h" alike.
      if(line MATCHES "include[ \t]*[\"<]([./]*)(${any})/")
        list(FIND layers ${CMAKE_MATCH_2} there)
        if(there LESS here)
          string(STRIP "${line}" line)
          list(APPEND wrong "${file}: ${line}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(wrong)
  list(LENGTH wrong n)
  string(JOIN "\n  " shown ${wrong})
  message(FATAL_ERROR "${n} include(s) point left, against app/ -> sales/ -> inventory/ -> accounting/ -> core/ -> platform/:\n  ${shown}")
endif()
