# Checks that every #include "dir/..." of the project points down the layer
# table: a folder may include its own headers and those of the layers below
# it, never one above. Run with -DSOURCE_DIR=<project root>.
#
#   database        db/
#   serial device   serial/
#   ZMODEM engine   zmodem/          uses db/
#   link            link/            uses db/, serial/, zmodem/
#   platform        platform/        (Qt only inside platform/qt/)
#   lists, dialogs  views/ dialogs/ res/  use everything above, never app/
#   main window     app/ editing/    use everything above
#   programs, tests cli/ tools/ tests/ bench/  use everything
set(below_db "")
set(below_serial "")
set(below_zmodem db)
set(below_link db serial zmodem)
set(below_platform "")
set(below_res platform)
set(below_views db serial zmodem link platform res)
set(below_dialogs ${below_views})
set(below_app ${below_views} views dialogs)
set(below_editing ${below_app})

set(layered db serial zmodem link platform res views dialogs app editing)
set(known db serial zmodem link platform res views dialogs app editing cli tools tests bench)

set(faults "")
foreach(layer IN LISTS layered)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  set(allowed ${layer} ${below_${layer}})
  # The dialogs and the lists are one layer; so are app/ and editing/.
  if(layer STREQUAL "views" OR layer STREQUAL "dialogs")
    list(APPEND allowed views dialogs)
  elseif(layer STREQUAL "app" OR layer STREQUAL "editing")
    list(APPEND allowed app editing)
  endif()
  foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
      string(REGEX MATCH "^[^/]+" dir "${target}")
      if(NOT target MATCHES "/")
        continue()
      endif()
      list(FIND known ${dir} is_known)
      list(FIND allowed ${dir} is_allowed)
      if(is_known GREATER_EQUAL 0 AND is_allowed LESS 0)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${source})
        list(APPEND faults "${rel} includes ${target}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that point up the layers:\n  ${text}")
endif()
message(STATUS "Every include points down the layers.")
