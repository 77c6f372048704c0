# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPROGRAM=... -DHELP2MAN=... -DGZIP=... -DINCLUDE=NAME.h2m -DWORK=NAME.1
#       -DOUT=NAME.1.gz -P make_manpage.cmake
# Makes a manual page from PROGRAM's --help and --version with help2man, the
# sections of INCLUDE added; for lumetra-cli also a COMMANDS section with each
# command's own --help. Gzipped without a time stamp, as Debian ships them.

get_filename_component(name ${PROGRAM} NAME)

# Text as roff: backslashes escaped, lines that would read as requests kept
# as text.
function(as_roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${INCLUDE} include)
if(name STREQUAL "lumetra-cli")
  string(APPEND include "[>OPTIONS]\n")
  foreach(command info export edit resave send receive apply-order)
    execute_process(COMMAND ${PROGRAM} ${command} --help
                    OUTPUT_VARIABLE help RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${name} ${command} --help failed: ${status}")
    endif()
    # The first line is the command's summary, the rest its usage and options.
    string(FIND "${help}" "\n" cut)
    string(SUBSTRING "${help}" 0 ${cut} summary)
    string(SUBSTRING "${help}" ${cut} -1 details)
    string(STRIP "${details}" details)
    as_roff("${summary}" summary)
    as_roff("${details}" details)
    string(APPEND include ".SS \"lumetra-cli ${command}\"\n${summary}\n.PP\n.nf\n${details}\n.fi\n")
  endforeach()
endif()
set(included ${WORK}.h2m)
file(WRITE ${included} "${include}")

execute_process(
  COMMAND ${HELP2MAN} --no-info --no-discard-stderr --include=${included} --output=${WORK}
          ${PROGRAM}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man ${name} failed: ${status}")
endif()
execute_process(COMMAND ${GZIP} -9nc ${WORK} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${WORK} failed: ${status}")
endif()
