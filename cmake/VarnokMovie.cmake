# Movies are decoded by FFmpeg's libraries, which come with pkg-config files
# only. The decoding (src/graphics/movie/ffmpeg) is a module of its own,
# varnok_movie_codec.so beside the program, that the engine loads when it
# opens the first movie (src/graphics/movie/MovieCodec.hpp): loading FFmpeg
# and the libraries it needs took most of the program's start-up, for the
# many runs that show no movie. The engine's libraries link no FFmpeg.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
file(GLOB VARNOK_MOVIE_CODEC_SOURCES CONFIGURE_DEPENDS ${SRC}/graphics/movie/ffmpeg/*.cpp)
add_library(varnok_movie_codec MODULE ${VARNOK_MOVIE_CODEC_SOURCES} ${SRC}/graphics/movie/MovieFit.cpp)
target_include_directories(varnok_movie_codec PRIVATE ${SRC})
target_link_libraries(varnok_movie_codec PRIVATE PkgConfig::FFMPEG)
# Only the entry point is exported; the module's own copies of what it shares
# with the engine stay its own.
set_target_properties(varnok_movie_codec PROPERTIES
  PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
if(NOT VARNOK_SANITIZE AND NOT VARNOK_FUZZ)
  # Everything it needs is in FFmpeg and the C++ library: an undefined name is
  # a build error, not a module that fails to load. (The sanitizers' runtime
  # comes from the program.)
  target_link_options(varnok_movie_codec PRIVATE -Wl,--no-undefined)
endif()
# Every program that can open a movie finds the module beside itself or where
# the build put it.
add_dependencies(varnok_graphics varnok_movie_codec)
target_link_libraries(varnok_graphics PUBLIC ${CMAKE_DL_LIBS})
set_property(SOURCE ${SRC}/graphics/movie/MovieCodecLoader.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             VARNOK_MOVIE_CODEC_BUILT="$<TARGET_FILE:varnok_movie_codec>")

# Writes short movies from generated frames and a tone, for the tests and the
# demo game's assets, so that no movie file needs to be kept in the repository.
add_library(varnok_movie_encoder STATIC ${CMAKE_SOURCE_DIR}/tools/movie-encoder/MovieEncoder.cpp)
target_include_directories(varnok_movie_encoder PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(varnok_movie_encoder PUBLIC varnok_formats PkgConfig::FFMPEG)
target_link_libraries(demo_assets PRIVATE varnok_movie_encoder)
