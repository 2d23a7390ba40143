# Third-party libraries, all from Debian packages (see scripts/install-deps).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(OpenAL REQUIRED)

# Debian's Bullet config file has a broken include path: use module mode.
find_package(Bullet REQUIRED)
add_library(Bullet::Bullet INTERFACE IMPORTED)
target_include_directories(Bullet::Bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(Bullet::Bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ships neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
  add_library(Recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(Recast::${lib} PROPERTIES IMPORTED_LOCATION ${${lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()
target_link_libraries(Recast::DetourCrowd INTERFACE Recast::Detour)

find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
add_library(stb::stb INTERFACE IMPORTED)
target_include_directories(stb::stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(JM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(JM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
