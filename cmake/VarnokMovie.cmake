# Movies are decoded by FFmpeg's libraries (src/graphics/movie, part of the
# engine library); they come with pkg-config files only.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
target_link_libraries(varnok_graphics PUBLIC PkgConfig::FFMPEG)

# Writes short movies from generated frames and a tone, for the tests and the
# demo game's assets, so that no movie file needs to be kept in the repository.
add_library(varnok_movie_encoder STATIC ${CMAKE_SOURCE_DIR}/tools/movie-encoder/MovieEncoder.cpp)
target_include_directories(varnok_movie_encoder PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(varnok_movie_encoder PUBLIC varnok_formats PkgConfig::FFMPEG)
target_link_libraries(demo_assets PRIVATE varnok_movie_encoder)
