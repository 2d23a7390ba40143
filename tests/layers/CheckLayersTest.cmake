# The layering check itself: small trees with one include each, fed to
# cmake/CheckLayers.cmake, which must refuse every include against the layers
# and pass the ones that go down. Run as
#   cmake -DCHECKER=<CheckLayers.cmake> -DLAYERS=<the build's layers.txt> -DWORK=<dir> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

set(failures 0)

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
  set(said "${out}${err}")
  if(expect STREQUAL "pass")
    set(ok 0)
    if(code EQUAL 0)
      set(ok 1)
    endif()
  else()
    set(ok 0)
    if(NOT code EQUAL 0)
      set(ok 1)
    endif()
  endif()
  if(ok AND NOT fragment STREQUAL "")
    string(FIND "${said}" "${fragment}" at)
    if(at EQUAL -1)
      set(ok 0)
    endif()
  endif()
  if(NOT ok)
    message("FAILED ${name}: expected ${expect} saying '${fragment}', got exit ${code}:\n${said}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  else()
    message("ok ${name}")
  endif()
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
set(headers platform/core/Signal.h platform/store/TextFile.h shift/GameManager.h npc/NpcManager.h events/EventManager.h items/ItemPickUp.h
    player/Player.h shop/ShopManager.h content/Scenes.h)
check_case(real_layers_down "${real}" shop/A.cpp "#include \"shift/GameManager.h\"\n" pass "")
check_case(real_layers_back "${real}" shift/A.cpp "#include \"shop/ShopManager.h\"\n" fail "includes shop/ShopManager.h of layer shop")
check_case(real_layers_core_lowest "${real}" platform/core/A.cpp "#include \"platform/store/TextFile.h\"\n"
           fail "includes platform/store/TextFile.h of layer engine, but layer core builds only on: ")
check_case(real_layers_on_the_core "${real}" platform/store/A.cpp "#include \"platform/core/Signal.h\"\n" pass "")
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

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the layering check failed")
endif()
