# SDL and OpenAL as the engine links them. On the desktop only their headers
# go in: src/platform/system opens each library on the first call of one of
# its functions, so a headless run never loads them, nor the window system,
# sound server and codec libraries they bring (about 60 of them, most of the
# dynamic linking of a start). The phone links both as usual.
add_library(jm_sdl2 INTERFACE)
add_library(jm_openal INTERFACE)
if(ANDROID)
  target_link_libraries(jm_sdl2 INTERFACE SDL2::SDL2)
  target_link_libraries(jm_openal INTERFACE OpenAL::OpenAL)
else()
  target_include_directories(jm_sdl2 SYSTEM INTERFACE $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(jm_sdl2 INTERFACE ${CMAKE_DL_LIBS})
  target_include_directories(jm_openal SYSTEM INTERFACE $<TARGET_PROPERTY:OpenAL::OpenAL,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(jm_openal INTERFACE ${CMAKE_DL_LIBS})
endif()
