# The layering check on a small tree of its own: the clean tree passes, and each planted fault (an
# include spelled past the check, Qt where the table does not name it, a sub-folder reached through
# its parent, a link the table does not allow, a target the table names but nobody defines) fails
# it with a message that names the fault.
# Run as: cmake -DWORK=<scratch folder> -P cmake/check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT WORK)
  message(FATAL_ERROR "give -DWORK=<scratch folder>")
endif()
set(checker ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
set(tree ${WORK}/tree)

# low/ uses nothing, mid/ uses low and Qt, mid/testing/ uses mid, top/ uses mid and below.
function(write_clean_tree)
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/docs/ARCHITECTURE.md
    "| Folder | Target | Holds | Uses |\n"
    "|---|---|---|---|\n"
    "| `low/` | `torvex_low` | rules | the standard library |\n"
    "| `mid/` | `torvex_mid` | screens | low, Qt |\n"
    "| `mid/testing/` | `torvex_mid_testing` | the test driver | mid |\n"
    "| `top/` | `torvex_top` | the program | mid and below |\n")
  file(WRITE ${tree}/low/low.h "#pragma once\n#include <vector>\n")
  file(WRITE ${tree}/low/low.cpp "#include \"low.h\"\n#include \"low/low.h\"\n")
  file(WRITE ${tree}/low/inner/inner.cpp "#include \"../low.h\"\n")
  file(WRITE ${tree}/low/CMakeLists.txt "add_library(torvex_low STATIC low.cpp)\n")
  file(WRITE ${tree}/mid/mid.h "#pragma once\n#include <QString>\n#include \"low/low.h\"\n")
  file(WRITE ${tree}/mid/testing/driver.h "#include \"mid/mid.h\"\n#include \"../mid.h\"\n")
  file(WRITE ${tree}/mid/CMakeLists.txt
    "add_library(torvex_mid STATIC mid.cpp)\n"
    "target_link_libraries(torvex_mid PUBLIC torvex_low\n    Qt6::Widgets)  # the screens draw with Qt\n"
    "add_library(torvex_mid_testing STATIC testing/driver.cpp)\n"
    "target_link_libraries(torvex_mid_testing PUBLIC torvex_mid)\n")
  file(WRITE ${tree}/top/top.cpp "#include \"mid/mid.h\"\n#include <low/low.h>\n#include \"../low/low.h\"\n")
  file(WRITE ${tree}/top/CMakeLists.txt
    "add_executable(torvex_top top.cpp)\ntarget_link_libraries(torvex_top PRIVATE torvex_mid torvex_low)\n")
endfunction()

# Runs the check on the tree; `passed` is TRUE or FALSE, `said` its messages on one line.
function(run_check passed said)
  execute_process(COMMAND ${CMAKE_COMMAND} -DTORVEX_SOURCE_DIR=${tree} -P ${checker}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\n]+" " " text "${out} ${err}")
  if(result EQUAL 0)
    set(${passed} TRUE PARENT_SCOPE)
  else()
    set(${passed} FALSE PARENT_SCOPE)
  endif()
  set(${said} "${text}" PARENT_SCOPE)
endfunction()

set(failures 0)
write_clean_tree()
run_check(passed said)
if(NOT passed)
  message(SEND_ERROR "the clean tree fails the check: ${said}")
  math(EXPR failures "${failures} + 1")
endif()

# Each case: the file planted (appended to when it exists), its text, and what the message must say.
set(cases
  "low/bad.h|#include \"../mid/mid.h\"|low/bad.h: low/ may not use mid/"
  "low/inner/bad.cpp|#include \"../../mid/mid.h\"|low/inner/bad.cpp: low/ may not use mid/"
  "low/bad.h|#include <mid/mid.h>|low/ may not use mid/"
  "low/bad.h|  #  include   \"mid/mid.h\"|low/ may not use mid/"
  "low/bad.h|#include <QString>|low/ may not use Qt"
  "top/bad.h|#include \"mid/testing/driver.h\"|top/ may not use mid/testing/"
  "mid/bad.h|#include \"testing/driver.h\"|mid/ may not use mid/testing/"
  "low/CMakeLists.txt|target_link_libraries(torvex_low PRIVATE torvex_mid)|torvex_low of low/ may not link torvex_mid of mid/"
  "low/CMakeLists.txt|target_link_libraries(torvex_low\n  PUBLIC\n  Qt6::Core)|torvex_low of low/ may not link Qt"
  "mid/CMakeLists.txt|target_link_libraries(torvex_mid_testing PRIVATE torvex_top)|torvex_mid_testing of mid/testing/ may not link torvex_top of top/"
  "docs/ARCHITECTURE.md|| `gone/` | `torvex_gone` | nothing | low |\n|gone/ names the target torvex_gone"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(LENGTH parts count)
  list(GET parts 0 file)
  math(EXPR last "${count} - 1")
  list(GET parts ${last} expected)
  # The text may hold the table's own bars: everything between the first and the last field.
  string(FIND "${case}" "|" first_bar)
  string(FIND "${case}" "|" last_bar REVERSE)
  math(EXPR start "${first_bar} + 1")
  math(EXPR length "${last_bar} - ${start}")
  string(SUBSTRING "${case}" ${start} ${length} text)
  write_clean_tree()
  file(APPEND ${tree}/${file} "${text}\n")
  run_check(passed said)
  if(passed)
    message(SEND_ERROR "planted in ${file}, passed the check: ${text}")
    math(EXPR failures "${failures} + 1")
  else()
    string(FIND "${said}" "${expected}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "planted in ${file} (${text}): the check did not say '${expected}' but: ${said}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${tree})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the layering check failed")
endif()
message(STATUS "layering check: the clean tree passes and every planted fault is found")
