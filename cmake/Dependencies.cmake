# Every library comes from Debian's packages; scripts/deps.sh installs them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ALLEGRO REQUIRED IMPORTED_TARGET allegro)
pkg_check_modules(LOADPNG REQUIRED IMPORTED_TARGET loadpng)
pkg_check_modules(JPGALLEG REQUIRED IMPORTED_TARGET jpgalleg)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(CDIO REQUIRED IMPORTED_TARGET libcdio)

# The module player ships neither a .pc file nor a CMake config.
find_path(ALDUMB_INCLUDE_DIR aldumb.h REQUIRED)
find_library(ALDMB_LIBRARY aldmb REQUIRED)
find_library(DUMB_LIBRARY dumb REQUIRED)
add_library(olvanti_dumb INTERFACE)
target_include_directories(olvanti_dumb INTERFACE ${ALDUMB_INCLUDE_DIR})
target_link_libraries(olvanti_dumb INTERFACE ${ALDMB_LIBRARY} ${DUMB_LIBRARY})
