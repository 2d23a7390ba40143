# Copies the fonts and the designer data next to the binaries, so that the game
# finds them relative to its own executable wherever the build tree lives.
file(MAKE_DIRECTORY ${JM_RUNTIME_DIR}/fonts)
foreach(face DejaVuSans.ttf DejaVuSans-Bold.ttf)
  find_file(JM_FONT_${face} ${face} PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
  if(JM_FONT_${face})
    configure_file(${JM_FONT_${face}} ${JM_RUNTIME_DIR}/fonts/${face} COPYONLY)
  else()
    message(WARNING "Font ${face} not found; install fonts-dejavu-core")
  endif()
endforeach()

# data/ is linked rather than copied so that tuning a value needs no reconfigure.
if(NOT EXISTS ${JM_RUNTIME_DIR}/data)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data ${JM_RUNTIME_DIR}/data SYMBOLIC)
endif()
