# The layers of src/ (cmake/Layers.cmake): the real tree passes the check, the
# check refuses back includes in small trees, and a back include does not compile.
add_test(NAME Layers.TreeGoesDownTheLayers
         COMMAND ${CMAKE_COMMAND} -DLAYERS=${JM_LAYERS_FILE} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
add_test(NAME Layers.CheckRefusesBackIncludes
         COMMAND ${CMAKE_COMMAND} -DCHECKER=${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake -DLAYERS=${JM_LAYERS_FILE}
                 -DWORK=${CMAKE_BINARY_DIR}/test-tmp/layers-check -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayersTest.cmake)
# Each case: the layers whose roots a file sees, a header it reaches, one it must not.
set(engine core+engine)
set(platform ${engine}+tween+physics+nav+anim+input+window+audio+render+toolkit+ads+platform)
set(game ${platform}+shift+settings+npc+ui+events)
set(JM_BACK_INCLUDE_CASES
    "core:platform/core/Signal.h:platform/store/TextFile.h"
    "${engine}:platform/store/TextFile.h:platform/tween/TweenService.h"
    "${engine}+tween+physics:platform/physics/Physics.h:platform/nav/NavAgent.h"
    "${engine}+tween+physics+nav+anim+input+window+audio+render:platform/render/Camera.h:platform/ui/Text.h"
    "${platform}:platform/ads/AdService.h:shift/GameManager.h"
    "${platform}+shift:platform/core/Signal.h:settings/AudioManager.h"
    "${platform}+shift+settings:shift/GameManager.h:ui/PanelAnimation.h"
    "${game}:ui/PanelAnimation.h:items/ItemPickUp.h"
    "${game}+items:items/ItemPickUp.h:player/Player.h"
    "${game}+items+player:player/Player.h:dialog/DialogManager.h"
    "${game}+items+player+dialog+scenes:scenes/NPCRewardAd.h:shop/ShopManager.h")
list(JOIN JM_BACK_INCLUDE_CASES "," JM_BACK_INCLUDE_CASES)
add_test(NAME Layers.BackIncludeDoesNotCompile
         COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER}
                 -DROOT_DIR=${JM_LAYER_ROOTS} "-DCASES=${JM_BACK_INCLUDE_CASES}"
                 -DWORK=${CMAKE_BINARY_DIR}/test-tmp/layers-compile -P ${CMAKE_CURRENT_LIST_DIR}/BackIncludeTest.cmake)
set_tests_properties(Layers.TreeGoesDownTheLayers Layers.CheckRefusesBackIncludes Layers.BackIncludeDoesNotCompile
                     PROPERTIES LABELS unit)
