# The layers of src/ (cmake/Layers.cmake): the real tree passes the check, the
# check refuses back includes in small trees, and a back include does not compile.
add_test(NAME Layers.TreeGoesDownTheLayers
         COMMAND ${CMAKE_COMMAND} -DLAYERS=${JM_LAYERS_FILE} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
add_test(NAME Layers.CheckRefusesBackIncludes
         COMMAND ${CMAKE_COMMAND} -DCHECKER=${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake -DLAYERS=${JM_LAYERS_FILE}
                 -DWORK=${CMAKE_BINARY_DIR}/test-tmp/layers-check -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayersTest.cmake)
add_test(NAME Layers.BackIncludeDoesNotCompile
         COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER}
                 "-DROOTS=${JM_LAYER_ROOTS}/engine\\;${JM_LAYER_ROOTS}/platform\\;${JM_LAYER_ROOTS}/game"
                 -DDOWN=platform/core/Signal.h -DUP=shop/ShopManager.h
                 -DWORK=${CMAKE_BINARY_DIR}/test-tmp/layers-compile -P ${CMAKE_CURRENT_LIST_DIR}/BackIncludeTest.cmake)
set_tests_properties(Layers.TreeGoesDownTheLayers Layers.CheckRefusesBackIncludes Layers.BackIncludeDoesNotCompile
                     PROPERTIES LABELS unit)
