# The world's surface textures: texgen draws each set (colour with roughness in
# alpha, and a normal map) from noise and simple rules into the runtime folder.
# 256 pixels a side suits a phone; the GPU makes the mipmaps at upload.
add_executable(texgen ${CMAKE_SOURCE_DIR}/tools/texgen/TexGen.cpp)
target_link_libraries(texgen PRIVATE stb::stb)
set(JM_TEXTURES_DIR ${JM_RUNTIME_DIR}/textures)
set(JM_TEXTURE_FILES)
foreach(set plaster wood tile roof metal dirt grass stone)
  list(APPEND JM_TEXTURE_FILES ${JM_TEXTURES_DIR}/${set}_albedo.png ${JM_TEXTURES_DIR}/${set}_normal.png)
endforeach()
add_custom_command(OUTPUT ${JM_TEXTURE_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${JM_TEXTURES_DIR}
  COMMAND texgen ${JM_TEXTURES_DIR} 256
  DEPENDS texgen
  COMMENT "Drawing the surface textures"
  VERBATIM)
add_custom_target(jm_textures ALL DEPENDS ${JM_TEXTURE_FILES})
add_dependencies(jagamalam jm_textures)
