# The visitors' voices: voicegen speaks every line of data/dialog with espeak-ng,
# treats it with sox per speaker type and writes OGG clips and a manifest into the
# runtime folder. It rebuilds only clips whose text or treatment changed.
file(GLOB JM_VOICEGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/voicegen/*.cpp)
add_executable(voicegen ${JM_VOICEGEN_SOURCES})
target_link_libraries(voicegen PRIVATE nlohmann_json::nlohmann_json fmt::fmt Threads::Threads)

set(JM_VOICES_DIR ${JM_RUNTIME_DIR}/voices)
file(GLOB JM_DIALOG_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/dialog/*.json)

if(TARGET test_dialog)
  target_compile_definitions(test_dialog PRIVATE JM_VOICEGEN_EXECUTABLE="$<TARGET_FILE:voicegen>")
  add_dependencies(test_dialog voicegen)
endif()

find_program(JM_ESPEAK_NG espeak-ng)
find_program(JM_SOX sox)
if(NOT JM_ESPEAK_NG OR NOT JM_SOX)
  message(WARNING "espeak-ng or sox is missing: the visitors' voices will not be built and the game "
                  "will show subtitles only. Install them with scripts/install-deps.")
  return()
endif()

cmake_host_system_information(RESULT JM_VOICE_JOBS QUERY NUMBER_OF_LOGICAL_CORES)
add_custom_command(
  OUTPUT ${JM_VOICES_DIR}/manifest.json
  COMMAND voicegen --data ${CMAKE_SOURCE_DIR}/data/dialog --out ${JM_VOICES_DIR} --jobs ${JM_VOICE_JOBS}
  DEPENDS voicegen ${JM_DIALOG_FILES}
  COMMENT "Generating the visitors' voices"
  VERBATIM)
add_custom_target(voices ALL DEPENDS ${JM_VOICES_DIR}/manifest.json)
if(TARGET test_dialog)
  add_dependencies(test_dialog voices)
endif()
