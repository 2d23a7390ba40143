# The test labels check: every test ctest knows carries one of the labels the
# README's runs are made of (unit, e2e, render, slow), so that a run by label
# leaves no test out, and every test program is run by some test (a program
# added without its tests would never run). Run as
#   cmake -DCTEST=<ctest> -DBUILD_DIR=<dir> -DPROGRAMS=<file> -P CheckTestLabels.cmake
# where the file names one test program a line (tests/CMakeLists.txt writes it).
# Exits non-zero and names each unlabelled test and each program no test runs.

cmake_minimum_required(VERSION 3.25)
if(NOT CTEST OR NOT BUILD_DIR OR NOT PROGRAMS)
  message(FATAL_ERROR "usage: cmake -DCTEST=<ctest> -DBUILD_DIR=<dir> -DPROGRAMS=<file> -P CheckTestLabels.cmake")
endif()
set(JM_TEST_LABELS unit e2e render slow)
list(JOIN JM_TEST_LABELS "|" alternatives)

function(run_ctest out)
  execute_process(COMMAND ${CTEST} ${ARGN} WORKING_DIRECTORY ${BUILD_DIR}
                  RESULT_VARIABLE code OUTPUT_VARIABLE said ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "ctest ${ARGN} in ${BUILD_DIR} failed (${code}):\n${said}${err}")
  endif()
  set(${out} "${said}" PARENT_SCOPE)
endfunction()

set(problems 0)
# -LE leaves out every test with one of the labels: what is left has none.
run_ctest(unlabelled -N -LE "^(${alternatives})$")
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" lines "${unlabelled}")
foreach(line ${lines})
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  list(JOIN JM_TEST_LABELS ", " wanted)
  message("${name}: the test has none of the labels ${wanted}")
  math(EXPR problems "${problems} + 1")
endforeach()

run_ctest(listed --show-only=json-v1)
file(STRINGS ${PROGRAMS} programs)
list(FILTER programs EXCLUDE REGEX "^[ \t]*$")
foreach(program ${programs})
  string(FIND "${listed}" "\"${program}\"" at)
  if(at EQUAL -1)
    message("${program}: no test runs the program (discover its tests with a label, see tests/CMakeLists.txt)")
    math(EXPR problems "${problems} + 1")
  endif()
endforeach()

run_ctest(all -N)
string(REGEX MATCH "Total Tests: ([0-9]+)" total "${all}")
set(total "${CMAKE_MATCH_1}")
list(LENGTH programs count)
if(problems GREATER 0)
  message(FATAL_ERROR "Test labels check: ${problems} problem(s) among ${total} tests and ${count} programs")
endif()
message("Test labels check: each of ${total} tests is labelled and each of ${count} programs runs")
