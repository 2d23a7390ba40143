# Sound effects, ambience and music are synthesised with sox from the recipes
# in assets/sfx into the runtime folder's sounds/. Each recipe is its own build
# step, remade only when the recipe or the shared helpers change.
#   assets/sfx/door_open.ogg.sh       -> sounds/door_open.ogg
#   ... with a "# variants: 3" line   -> sounds/door_open_1.ogg .. _3.ogg
find_program(JM_SOX sox)
if(NOT JM_SOX)
  message(WARNING "sox not found: the game runs without its sounds (install sox)")
  return()
endif()

set(JM_SOUND_DIR ${JM_RUNTIME_DIR}/sounds)
set(JM_SOUND_TOOLS ${CMAKE_SOURCE_DIR}/tools/make_sound.sh ${CMAKE_SOURCE_DIR}/tools/sound_lib.sh)
file(GLOB JM_SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sfx/*.sh)
set(JM_SOUND_FILES)
foreach(recipe ${JM_SOUND_RECIPES})
  # The variant count decides the output names, so a change to it reconfigures.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe})
  get_filename_component(stem ${recipe} NAME)
  string(REGEX REPLACE "\\.sh$" "" stem ${stem})
  string(REGEX MATCH "^(.*)\\.([a-z0-9]+)$" _ ${stem})
  set(base ${CMAKE_MATCH_1})
  set(ext ${CMAKE_MATCH_2})
  file(STRINGS ${recipe} variant_line REGEX "^# variants: [0-9]+" LIMIT_COUNT 1)
  set(variants 1)
  if(variant_line)
    string(REGEX REPLACE "^# variants: ([0-9]+).*" "\\1" variants "${variant_line}")
  endif()
  set(outputs)
  if(variants EQUAL 1)
    list(APPEND outputs ${JM_SOUND_DIR}/${stem})
  else()
    foreach(v RANGE 1 ${variants})
      list(APPEND outputs ${JM_SOUND_DIR}/${base}_${v}.${ext})
    endforeach()
  endif()
  add_custom_command(OUTPUT ${outputs}
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/make_sound.sh ${recipe} ${JM_SOUND_DIR} ${stem} ${variants}
    DEPENDS ${recipe} ${JM_SOUND_TOOLS}
    COMMENT "Making sound ${stem}"
    VERBATIM)
  list(APPEND JM_SOUND_FILES ${outputs})
endforeach()

add_custom_target(jm_sounds ALL DEPENDS ${JM_SOUND_FILES})
if(TARGET jagamalam)
  add_dependencies(jagamalam jm_sounds)
endif()
