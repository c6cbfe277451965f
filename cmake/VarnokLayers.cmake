# The layer libraries. Each globs its own folders so that a new source file in
# the right place needs no edit here.
set(SRC ${CMAKE_SOURCE_DIR}/src)

# Bytes, surfaces, text encoding, hashing, files: no platform dependency.
file(GLOB VARNOK_CORE_SOURCES CONFIGURE_DEPENDS ${SRC}/core/*.cpp)
add_library(varnok_core STATIC ${VARNOK_CORE_SOURCES})
target_include_directories(varnok_core PUBLIC ${SRC})

# Readers and writers of the game's file formats, shared by the engine, the
# tool, the benchmarks and the fuzzers.
file(GLOB_RECURSE VARNOK_FORMAT_SOURCES CONFIGURE_DEPENDS ${SRC}/*/format/*.cpp)
add_library(varnok_formats STATIC ${VARNOK_FORMAT_SOURCES})
target_link_libraries(varnok_formats PUBLIC varnok_core PNG::PNG)
# JPEG pictures are decoded through libjpeg-turbo's TurboJPEG interface.
find_package(libjpeg-turbo CONFIG REQUIRED)
target_link_libraries(varnok_formats PUBLIC libjpeg-turbo::turbojpeg)
# Ogg Vorbis voices and music are decoded from memory by libvorbisfile;
# vnktool and the tests make them with libvorbisenc.
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg)
target_link_libraries(varnok_formats PUBLIC PkgConfig::VORBIS)

# The engine: everything above the platform layer but the dialogs' views.
set(VARNOK_ENGINE_SOURCES)
foreach(layer state engine resources script text graphics sound save extras ui devtools)
  file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${SRC}/${layer}/*.cpp)
  list(FILTER layer_sources EXCLUDE REGEX "/format/|/ui/views/")
  list(APPEND VARNOK_ENGINE_SOURCES ${layer_sources})
endforeach()
add_library(varnok_engine STATIC ${VARNOK_ENGINE_SOURCES})
target_link_libraries(varnok_engine PUBLIC varnok_formats tomlplusplus::tomlplusplus)
# Story text is drawn from FreeType outlines of a face found by fontconfig, on
# every backend alike, so that headless frames are the frames a window shows.
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
target_link_libraries(varnok_engine PUBLIC Freetype::Freetype Fontconfig::Fontconfig)

# The platform interface's shared pieces and the headless backend.
file(GLOB VARNOK_HEADLESS_SOURCES CONFIGURE_DEPENDS ${SRC}/platform/*.cpp ${SRC}/platform/headless/*.cpp)
add_library(varnok_headless STATIC ${VARNOK_HEADLESS_SOURCES})
target_link_libraries(varnok_headless PUBLIC varnok_engine)

if(VARNOK_SDL)
  file(GLOB VARNOK_SDL_SOURCES CONFIGURE_DEPENDS ${SRC}/platform/sdl/*.cpp)
  add_library(varnok_sdl STATIC ${VARNOK_SDL_SOURCES})
  target_link_libraries(varnok_sdl PUBLIC varnok_headless SDL2::SDL2)
  # Dialogs are drawn with Dear ImGui (libimgui-dev). Its library has the SDL
  # platform backend but not the SDL_Renderer one, whose source the package
  # ships among its examples: it is compiled from there.
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  find_file(VARNOK_IMGUI_SDLRENDERER_SOURCE imgui_impl_sdlrenderer.cpp
            PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH)
  if(NOT VARNOK_IMGUI_SDLRENDERER_SOURCE)
    message(FATAL_ERROR "imgui_impl_sdlrenderer.cpp not found: install libimgui-dev (its examples)")
  endif()
  target_sources(varnok_sdl PRIVATE ${VARNOK_IMGUI_SDLRENDERER_SOURCE})
  set_source_files_properties(${VARNOK_IMGUI_SDLRENDERER_SOURCE} PROPERTIES COMPILE_OPTIONS -w)
  target_include_directories(varnok_sdl PRIVATE ${IMGUI_INCLUDEDIR}/backends)
  # libimgui.a holds imgui_freetype, so FreeType comes after it.
  target_link_libraries(varnok_sdl PUBLIC PkgConfig::IMGUI Freetype::Freetype)

  # The Dear ImGui views of the dialogs, above both the dialog models and the
  # SDL backend that runs them: the program hands them to the backend.
  file(GLOB VARNOK_UI_VIEW_SOURCES CONFIGURE_DEPENDS ${SRC}/ui/views/*.cpp)
  add_library(varnok_ui_views STATIC ${VARNOK_UI_VIEW_SOURCES})
  target_link_libraries(varnok_ui_views PUBLIC varnok_sdl varnok_engine PkgConfig::IMGUI)
endif()

file(GLOB VARNOK_APP_SOURCES CONFIGURE_DEPENDS ${SRC}/app/*.cpp)
list(FILTER VARNOK_APP_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(varnok_app STATIC ${VARNOK_APP_SOURCES})
target_link_libraries(varnok_app PUBLIC varnok_headless)
if(VARNOK_SDL)
  target_link_libraries(varnok_app PUBLIC varnok_ui_views varnok_sdl)
  target_compile_definitions(varnok_app PUBLIC VARNOK_HAVE_SDL=1)
endif()
add_executable(varnok ${SRC}/app/main.cpp)
target_link_libraries(varnok PRIVATE varnok_app)

file(GLOB VNKTOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/vnktool/*.cpp)
list(FILTER VNKTOOL_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(vnktool_lib STATIC ${VNKTOOL_SOURCES})
target_include_directories(vnktool_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(vnktool_lib PUBLIC varnok_formats)
add_executable(vnktool ${CMAKE_SOURCE_DIR}/tools/vnktool/main.cpp)
target_link_libraries(vnktool PRIVATE vnktool_lib)

# Makes the demo game's pictures and sounds at build time.
add_executable(demo_assets ${CMAKE_SOURCE_DIR}/tools/demo-assets/main.cpp)
target_link_libraries(demo_assets PRIVATE varnok_formats)
