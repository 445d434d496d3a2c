# Every outside library comes from Debian 12 packages (scripts/packages.txt).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(UNIBREAK REQUIRED IMPORTED_TARGET libunibreak)
pkg_check_modules(THAI REQUIRED IMPORTED_TARGET libthai)
pkg_check_modules(LIBMD REQUIRED IMPORTED_TARGET libmd)

# Recast and Detour ship no CMake package on Debian 12.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
find_library(DETOUR_TILECACHE_LIBRARY DetourTileCache REQUIRED)
add_library(zz_recast INTERFACE)
target_include_directories(zz_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(zz_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_TILECACHE_LIBRARY} ${DETOUR_LIBRARY}
                                          ${RECAST_LIBRARY})

# stb_image_write is header-only; one translation unit in the engine defines its implementation.
find_path(STB_INCLUDE_DIR stb/stb_image_write.h REQUIRED)
add_library(zz_stb INTERFACE)
target_include_directories(zz_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
