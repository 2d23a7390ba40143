# The layering check itself: small trees with one include each, fed to
# cmake/CheckLayers.cmake, which must refuse every include against the layers
# and pass the ones that go down. Run as
#   cmake -DCHECKER=<CheckLayers.cmake> -DLAYERS=<the build's layers.txt> -DWORK=<dir> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CheckerCases.cmake)

# Runs the checker on a tree of one file (plus the files in `headers`) and
# checks whether it passes and what it says.
function(check_case name layers file text expect fragment)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/layers.txt "${layers}")
  foreach(header ${headers})
    file(WRITE ${tree}/src/${header} "#pragma once\n")
  endforeach()
  file(WRITE ${tree}/src/${file} "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DLAYERS=${tree}/layers.txt -DSOURCE_DIR=${tree}/src -P ${CHECKER}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  jm_checker_case(${name} ${expect} "${code}" "${out}${err}" "${fragment}")
endfunction()

# low <- mid <- high, and side beside mid on low.
set(headers low/Low.h mid/Mid.h high/High.h side/Side.h)
set(toy "low: low : \nmid: mid : low\nhigh: high : mid\nside: side : low\n")
check_case(down_directly "${toy}" mid/A.cpp "#include \"low/Low.h\"\n" pass "")
check_case(down_through_a_layer "${toy}" high/A.cpp "#include \"low/Low.h\"\n#include \"mid/Mid.h\"\n" pass "")
check_case(own_layer_and_system "${toy}" mid/A.cpp "#include <vector>\n#include \"mid/Mid.h\"\n#include \"Mid.h\"\n" pass "")
check_case(back_include "${toy}" low/A.cpp "#include \"high/High.h\"\n"
           fail "low/A.cpp: includes high/High.h of layer high, but layer low builds only on: ")
check_case(back_include_in_a_header "${toy}" mid/Only.h "#pragma once\n#include \"high/High.h\"\n"
           fail "mid/Only.h: includes high/High.h")
check_case(back_include_in_angles "${toy}" mid/A.cpp "  #  include <high/High.h>\n" fail "includes high/High.h")
check_case(sideways "${toy}" side/A.cpp "#include \"mid/Mid.h\"\n" fail "layer side builds only on: low")
check_case(climbing_out "${toy}" mid/A.cpp "#include \"../high/High.h\"\n" fail "climbing out")
check_case(folder_in_no_layer "${toy}" extra/A.cpp "#include \"low/Low.h\"\n" fail "extra/A.cpp: the file is in no layer")
check_case(undeclared_base "low: low : \nmid: mid : nothing\n" mid/A.cpp "\n" fail "not declared before it")

# The build's own layers refuse a back include between the game's folders.
file(READ ${LAYERS} real)
set(headers platform/core/Signal.h platform/store/TextFile.h platform/physics/Physics.h platform/render/Camera.h
    platform/ui/Text.h shift/GameManager.h npc/NpcManager.h events/EventManager.h items/ItemPickUp.h
    player/Player.h shop/ShopManager.h content/Scenes.h)
check_case(real_layers_down "${real}" shop/A.cpp "#include \"shift/GameManager.h\"\n" pass "")
check_case(real_layers_back "${real}" shift/A.cpp "#include \"shop/ShopManager.h\"\n" fail "includes shop/ShopManager.h of layer shop")
check_case(real_layers_core_lowest "${real}" platform/core/A.cpp "#include \"platform/store/TextFile.h\"\n"
           fail "includes platform/store/TextFile.h of layer engine, but layer core builds only on: ")
check_case(real_layers_on_the_core "${real}" platform/store/A.cpp "#include \"platform/core/Signal.h\"\n" pass "")
check_case(real_layers_back_among_platform_folders "${real}" platform/physics/A.cpp "#include \"platform/render/Camera.h\"\n"
           fail "includes platform/render/Camera.h of layer render, but layer physics builds only on: ")
check_case(real_layers_back_from_render_to_the_toolkit "${real}" platform/render/A.cpp "#include \"platform/ui/Text.h\"\n"
           fail "includes platform/ui/Text.h of layer toolkit")
check_case(real_layers_down_among_platform_folders "${real}" platform/ui/A.cpp
           "#include \"platform/render/Camera.h\"\n#include \"platform/physics/Physics.h\"\n" pass "")
check_case(real_layers_back_between_game_folders "${real}" shift/A.cpp "#include \"npc/NpcManager.h\"\n"
           fail "includes npc/NpcManager.h of layer npc")
check_case(real_layers_back_from_events_to_items "${real}" events/A.cpp "#include \"items/ItemPickUp.h\"\n"
           fail "includes items/ItemPickUp.h of layer items")
check_case(real_layers_player_on_items "${real}" player/A.cpp "#include \"items/ItemPickUp.h\"\n" pass "")
check_case(real_layers_back_from_items_to_player "${real}" items/A.cpp "#include \"player/Player.h\"\n"
           fail "includes player/Player.h of layer player")
check_case(real_layers_down_between_game_folders "${real}" items/A.cpp "#include \"events/EventManager.h\"\n" pass "")
check_case(real_layers_back_from_game "${real}" shop/A.cpp "#include \"content/Scenes.h\"\n"
           fail "includes content/Scenes.h of layer content")

jm_checker_cases_end("the layering check")
