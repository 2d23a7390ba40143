# Every test carries one of the labels and every test program is run by a
# test (cmake/CheckTestLabels.cmake): the build's own tests pass the check, and
# the check refuses an unlabelled test and an unrun program in small trees.
# JM_TEST_PROGRAMS holds the test programs tests/CMakeLists.txt makes.
list(TRANSFORM JM_TEST_PROGRAMS REPLACE "^(.+)$" "$<TARGET_FILE:\\1>" OUTPUT_VARIABLE JM_TEST_PROGRAM_FILES)
list(JOIN JM_TEST_PROGRAM_FILES "\n" JM_TEST_PROGRAM_FILES)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test-programs.txt CONTENT "${JM_TEST_PROGRAM_FILES}\n")
add_test(NAME TestLabels.EveryTestIsLabelledAndEveryProgramRuns
         COMMAND ${CMAKE_COMMAND} -DCTEST=${CMAKE_CTEST_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                 -DPROGRAMS=${CMAKE_BINARY_DIR}/test-programs.txt -P ${PROJECT_SOURCE_DIR}/cmake/CheckTestLabels.cmake)
add_test(NAME TestLabels.CheckRefusesAnUnlabelledTestAndAnUnrunProgram
         COMMAND ${CMAKE_COMMAND} -DCHECKER=${PROJECT_SOURCE_DIR}/cmake/CheckTestLabels.cmake
                 -DCTEST=${CMAKE_CTEST_COMMAND} -DWORK=${CMAKE_BINARY_DIR}/test-tmp/labels-check
                 -P ${CMAKE_CURRENT_LIST_DIR}/CheckTestLabelsTest.cmake)
set_tests_properties(TestLabels.EveryTestIsLabelledAndEveryProgramRuns
                     TestLabels.CheckRefusesAnUnlabelledTestAndAnUnrunProgram PROPERTIES LABELS unit)
