# Every outside library comes from a Debian package (scripts/packages.txt).
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

add_library(sw_deps_platform INTERFACE)
target_include_directories(sw_deps_platform SYSTEM INTERFACE ${RECAST_INCLUDE_DIR} ${TWEENY_INCLUDE_DIR})
target_link_libraries(sw_deps_platform INTERFACE
  spdlog::spdlog fmt::fmt nlohmann_json::nlohmann_json glm::glm PkgConfig::STB
  ${DETOUR_LIB} ${RECAST_LIB} Threads::Threads)
target_compile_definitions(sw_deps_platform INTERFACE SPDLOG_FMT_EXTERNAL GLM_FORCE_RADIANS)

if(SW_BUILD_SDL)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  # Debian's ImGui OpenGL3 backend calls GL directly rather than through epoxy.
  set(OpenGL_GL_PREFERENCE GLVND)
  find_package(OpenGL REQUIRED)
  add_library(sw_deps_sdl INTERFACE)
  target_link_libraries(sw_deps_sdl INTERFACE PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::IMGUI OpenGL::GL)
endif()
