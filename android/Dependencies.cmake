# The phone build's libraries: what cmake/Dependencies.cmake finds in Debian on
# the desktop, built here from the pinned source releases of android/deps.lock
# (fetched into android/deps/ by android/fetch-deps) with the NDK's toolchain,
# under the same target names, so src/ builds unchanged.
#
# JM_ANDROID_STUB (the desktop's check, android/check.sh): no NDK and no fetched
# sources; each library is an empty target so that the phone's configure runs
# through everything else (the layers, libmain.so, the skipped desktop steps).
set(JM_ANDROID_DEPS "${CMAKE_SOURCE_DIR}/android/deps" CACHE PATH "Where android/fetch-deps put the sources")
option(JM_ANDROID_STUB "Configure without the NDK and the fetched sources (a check only)" OFF)

# The names and versions, read from the lock so there is one list.
file(STRINGS ${CMAKE_SOURCE_DIR}/android/deps.lock JM_LOCK_LINES REGEX "^[a-zA-Z]")
set(JM_PHONE_LIBRARIES)
foreach(line ${JM_LOCK_LINES})
  string(REGEX MATCH "^([^ ]+) +([^ ]+)" _ "${line}")
  list(APPEND JM_PHONE_LIBRARIES ${CMAKE_MATCH_1})
  set(JM_VERSION_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
foreach(name SDL2 bullet3 recast openal-soft fmt glm json stb)
  if(NOT name IN_LIST JM_PHONE_LIBRARIES)
    message(FATAL_ERROR "android/deps.lock names no '${name}'")
  endif()
  if(NOT JM_ANDROID_STUB AND NOT EXISTS ${JM_ANDROID_DEPS}/${name}/CMakeLists.txt AND NOT name STREQUAL "stb")
    message(FATAL_ERROR "${JM_ANDROID_DEPS}/${name} is missing: run android/fetch-deps first")
  endif()
  message(STATUS "Phone library ${name} ${JM_VERSION_${name}}")
endforeach()

find_package(Threads REQUIRED)

if(JM_ANDROID_STUB)
  foreach(target SDL2::SDL2 OpenGL::OpenGL OpenGL::EGL OpenAL::OpenAL Bullet::Bullet Recast::Recast Recast::Detour
                 Recast::DetourCrowd fmt::fmt glm::glm nlohmann_json::nlohmann_json stb::stb)
    add_library(${target} INTERFACE IMPORTED)
  endforeach()
  return()
endif()

set(BUILD_SHARED_LIBS OFF)
set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)  # the options below win over the libraries' own defaults

# SDL2: a shared libSDL2.so, the first library SDL's Java activity loads.
set(SDL_SHARED ON)
set(SDL_STATIC OFF)
set(SDL_TEST OFF)
add_subdirectory(${JM_ANDROID_DEPS}/SDL2 deps/SDL2 EXCLUDE_FROM_ALL)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2)
endif()

# OpenGL ES 3.0 and EGL from the NDK, under the desktop's names.
add_library(OpenGL::OpenGL INTERFACE IMPORTED)
target_link_libraries(OpenGL::OpenGL INTERFACE GLESv3)
add_library(OpenGL::EGL INTERFACE IMPORTED)
target_link_libraries(OpenGL::EGL INTERFACE EGL)

# OpenAL Soft, static, with its Android backends (OpenSL ES, AAudio when found).
set(LIBTYPE STATIC)
set(ALSOFT_UTILS OFF)
set(ALSOFT_EXAMPLES OFF)
set(ALSOFT_INSTALL OFF)
set(ALSOFT_INSTALL_CONFIG OFF)
set(ALSOFT_INSTALL_HRTF_DATA OFF)
set(ALSOFT_INSTALL_AMBDEC_PRESETS OFF)
add_subdirectory(${JM_ANDROID_DEPS}/openal-soft deps/openal-soft EXCLUDE_FROM_ALL)
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_libraries(OpenAL::OpenAL INTERFACE OpenAL)
# The desktop includes <al.h> from Debian's include/AL.
target_include_directories(OpenAL::OpenAL INTERFACE ${JM_ANDROID_DEPS}/openal-soft/include/AL)

# Bullet: collision, dynamics and the maths, nothing else.
foreach(off BUILD_BULLET2_DEMOS BUILD_CPU_DEMOS BUILD_OPENGL3_DEMOS BUILD_EXTRAS BUILD_UNIT_TESTS BUILD_PYBULLET
            BUILD_ENET BUILD_CLSOCKET INSTALL_LIBS USE_GRAPHICAL_BENCHMARK)
  set(${off} OFF)
endforeach()
add_subdirectory(${JM_ANDROID_DEPS}/bullet3 deps/bullet3 EXCLUDE_FROM_ALL)
add_library(Bullet::Bullet INTERFACE IMPORTED)
target_include_directories(Bullet::Bullet SYSTEM INTERFACE ${JM_ANDROID_DEPS}/bullet3/src)
target_link_libraries(Bullet::Bullet INTERFACE BulletDynamics BulletCollision LinearMath)

# Recast/Detour: the same snapshot as Debian's.
set(RECASTNAVIGATION_DEMO OFF)
set(RECASTNAVIGATION_TESTS OFF)
set(RECASTNAVIGATION_EXAMPLES OFF)
add_subdirectory(${JM_ANDROID_DEPS}/recast deps/recast EXCLUDE_FROM_ALL)
foreach(lib Recast Detour DetourCrowd)
  add_library(Recast::${lib} INTERFACE IMPORTED)
  target_link_libraries(Recast::${lib} INTERFACE ${lib})
endforeach()

# fmt builds; glm, nlohmann-json and stb are headers.
add_subdirectory(${JM_ANDROID_DEPS}/fmt deps/fmt EXCLUDE_FROM_ALL)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${JM_ANDROID_DEPS}/glm)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${JM_ANDROID_DEPS}/json/include)
add_library(stb::stb INTERFACE IMPORTED)
target_include_directories(stb::stb SYSTEM INTERFACE ${JM_ANDROID_DEPS}/stb/include)
