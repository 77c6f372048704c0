# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every #include "dir/..." of the project points down the layer
# table: a folder may include its own headers and those of the layers below
# it, never one above. Run with -DSOURCE_DIR=<project root>.
#
#   database        db/
#   serial device   serial/
#   ZMODEM engine   zmodem/          uses db/
#   link            link/            uses db/, serial/, zmodem/
#   platform        platform/        (Qt only inside platform/qt/)
#   editing         editing/         uses db/ only
#   lists, dialogs  views/ dialogs/ res/  use everything above, never app/
#   main window     app/             uses everything above
#
# Below app/, the database's one global is not touched either: the lists
# and dialogs change the tables only through the operations of editing/.
#   programs, tests cli/ tools/ tests/ bench/  use everything
set(below_db "")
set(below_serial "")
set(below_zmodem db)
set(below_link db serial zmodem)
set(below_platform "")
set(below_res platform)
set(below_editing db)
set(below_views db serial zmodem link platform editing res)
set(below_dialogs ${below_views})
set(below_app ${below_views} views dialogs)

set(layered db serial zmodem link platform editing res views dialogs app)
set(known db serial zmodem link platform res views dialogs app editing cli tools tests bench)

set(faults "")
foreach(layer IN LISTS layered)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  set(allowed ${layer} ${below_${layer}})
  # The dialogs and the lists are one layer.
  if(layer STREQUAL "views" OR layer STREQUAL "dialogs")
    list(APPEND allowed views dialogs)
  endif()
  foreach(source IN LISTS sources)
    if(layer MATCHES "^(editing|views|dialogs)$")
      file(STRINGS ${source} globals REGEX "(^|[^A-Za-z0-9_])theDb([^A-Za-z0-9_]|$)")
      if(globals)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${source})
        list(APPEND faults "${rel} uses theDb")
      endif()
    endif()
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
  message(FATAL_ERROR "Includes that point up the layers, or globals used below app/:\n  ${text}")
endif()
message(STATUS "Every include points down the layers.")
