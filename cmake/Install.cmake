# cmake --install: the game in bin/, what it reads at run time in
# share/jagamalam/ (the game finds that folder from its own location), and the
# desktop entry with its icon, drawn at build time by tools/makeicon.
include(GNUInstallDirs)

add_executable(makeicon ${CMAKE_SOURCE_DIR}/tools/makeicon/MakeIcon.cpp)
target_link_libraries(makeicon PRIVATE stb::stb)
set(JM_ICON ${CMAKE_BINARY_DIR}/icons/jagamalam.png)
add_custom_command(OUTPUT ${JM_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
  COMMAND makeicon ${JM_ICON} 256
  DEPENDS makeicon
  COMMENT "Drawing the application icon"
  VERBATIM)
add_custom_target(jm_icon ALL DEPENDS ${JM_ICON})

set(JM_SHARE ${CMAKE_INSTALL_DATADIR}/jagamalam)
install(TARGETS jagamalam RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# data/ is a link in the runtime folder: install the source folder itself.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${JM_SHARE}/data)
# Generated files; a folder the build could not make (no sox, no espeak-ng) is
# left out, and the game then runs without sounds or voices as it does in the build tree.
foreach(folder fonts sounds textures voices)
  install(DIRECTORY ${JM_RUNTIME_DIR}/${folder}/ DESTINATION ${JM_SHARE}/${folder} OPTIONAL)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/jagamalam.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${JM_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The install test installs this build tree into a temporary prefix.
if(TARGET test_e2e)
  target_compile_definitions(test_e2e PRIVATE JM_CMAKE_COMMAND="${CMAKE_COMMAND}" JM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(test_e2e jm_icon)
  if(TARGET jm_sounds)
    add_dependencies(test_e2e jm_sounds)
  endif()
  if(TARGET voices)
    add_dependencies(test_e2e voices)
  endif()
endif()
