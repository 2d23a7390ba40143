# The test labels check itself: small build trees of a few tests each, fed to
# cmake/CheckTestLabels.cmake, which must refuse a test without one of the
# labels and a test program that no test runs, and pass a tree where all is
# labelled. Run as
#   cmake -DCHECKER=<CheckTestLabels.cmake> -DCTEST=<ctest> -DWORK=<dir> -P CheckTestLabelsTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../layers/CheckerCases.cmake)

set(program ${CMAKE_COMMAND})  # a program that exists; the tests never run

# A tree of tests "name=labels" (labels joined by '+', none for no label) with
# the given test programs; checks the exit and what is said (CheckerCases.cmake).
function(check_case name tests programs expect fragments)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  set(text "")
  foreach(test ${tests})
    string(REPLACE "=" ";" parts "${test}")
    list(GET parts 0 test_name)
    string(APPEND text "add_test(${test_name} \"${program}\" -E true)\n")
    list(LENGTH parts n)
    if(n GREATER 1)
      list(GET parts 1 labels)
      string(REPLACE "+" ";" labels "${labels}")
      string(APPEND text "set_tests_properties(${test_name} PROPERTIES LABELS \"${labels}\")\n")
    endif()
  endforeach()
  file(WRITE ${tree}/CTestTestfile.cmake "${text}")
  list(JOIN programs "\n" listed)
  file(WRITE ${tree}/programs.txt "${listed}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCTEST=${CTEST} -DBUILD_DIR=${tree} -DPROGRAMS=${tree}/programs.txt
                          -P ${CHECKER}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  jm_checker_case(${name} ${expect} "${code}" "${out}${err}" "${fragments}")
endfunction()

check_case(every_label "Unit=unit;End=e2e+extra;Frame=render;Night=slow" "${program}" pass
           "each of 4 tests is labelled")
check_case(no_label "Unit=unit;Bare" "${program}" fail "Bare: the test has none of the labels;!Unit: the test")
check_case(another_label "Unit=unit;Quick=quick" "${program}" fail "Quick: the test has none of the labels")
check_case(a_program_no_test_runs "Unit=unit" "${program};${WORK}/test_orphan" fail
           "test_orphan: no test runs the program;!${program}: no test")
check_case(no_tests_at_all "" "${WORK}/test_orphan" fail "test_orphan: no test runs the program")

jm_checker_cases_end("the test labels check")
