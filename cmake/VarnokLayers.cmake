# One library per layer, lowest first; each may use only the libraries below
# it, so that the linker refuses an upward call (and a test reads the include
# graph for the same order). Each globs its own folders, so that a new source
# file in the right place needs no edit here.
set(SRC ${CMAKE_SOURCE_DIR}/src)

# varnok_layer(NAME FOLDERS dir... [EXCLUDE regex...] LINKS lib...): a static
# library of the sources under the folders (an interface library while the
# layer has none yet).
function(varnok_layer name)
  cmake_parse_arguments(LAYER "" "" "FOLDERS;EXCLUDE;LINKS" ${ARGN})
  set(sources)
  foreach(folder ${LAYER_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${SRC}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern ${LAYER_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${LAYER_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${LAYER_LINKS})
  endif()
endfunction()

# Bytes, surfaces, text encoding, hashing, files: no platform dependency.
file(GLOB VARNOK_CORE_SOURCES CONFIGURE_DEPENDS ${SRC}/core/*.cpp)
add_library(varnok_core STATIC ${VARNOK_CORE_SOURCES})
target_include_directories(varnok_core PUBLIC ${SRC})

# What a saved game stores, as plain data.
varnok_layer(varnok_state FOLDERS state LINKS varnok_core)

# Readers and writers of the game's file formats, shared by the engine, the
# tool, the benchmarks and the fuzzers.
file(GLOB_RECURSE VARNOK_FORMAT_SOURCES CONFIGURE_DEPENDS ${SRC}/*/format/*.cpp)
add_library(varnok_formats STATIC ${VARNOK_FORMAT_SOURCES})
target_link_libraries(varnok_formats PUBLIC varnok_state PNG::PNG)
# JPEG pictures are decoded through libjpeg-turbo's TurboJPEG interface.
find_package(libjpeg-turbo CONFIG REQUIRED)
target_link_libraries(varnok_formats PUBLIC libjpeg-turbo::turbojpeg)
# Ogg Vorbis voices and music are decoded from memory by libvorbisfile;
# vnktool and the tests make them with libvorbisenc.
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg)
target_link_libraries(varnok_formats PUBLIC PkgConfig::VORBIS)

# The platform interface, the interfaces the layers above implement for it,
# and the headless backend.
varnok_layer(varnok_platform FOLDERS platform EXCLUDE "/platform/sdl/" LINKS varnok_core)

# toml++ is used as the header-only library it is written as: the settings
# file's reader is compiled in, and no shared library is loaded at start for it.
varnok_layer(varnok_resources FOLDERS resources EXCLUDE "/format/"
             LINKS varnok_formats varnok_platform)
target_include_directories(varnok_resources PRIVATE ${TOMLPLUSPLUS_INCLUDE_DIR})
varnok_layer(varnok_sound FOLDERS sound EXCLUDE "/format/" LINKS varnok_resources)
# Movies are decoded in a module of their own (cmake/VarnokMovie.cmake).
varnok_layer(varnok_graphics FOLDERS graphics EXCLUDE "/format/" "/graphics/movie/ffmpeg/"
             LINKS varnok_resources)
varnok_layer(varnok_script FOLDERS script EXCLUDE "/script/commands/" LINKS varnok_resources)
# Story text is drawn from FreeType outlines of a face found by fontconfig, on
# every backend alike, so that headless frames are the frames a window shows.
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
varnok_layer(varnok_text FOLDERS text
             LINKS varnok_script varnok_graphics varnok_sound Freetype::Freetype
                   Fontconfig::Fontconfig)
varnok_layer(varnok_ui FOLDERS ui EXCLUDE "/ui/views/" LINKS varnok_text)
# The screens beside the story, saving and the developer tools.
varnok_layer(varnok_features FOLDERS extras save devtools EXCLUDE "/format/" LINKS varnok_ui)
# The game wired together: the engine object, its screen modes and the
# command handlers.
varnok_layer(varnok_engine FOLDERS engine script/commands LINKS varnok_features)

if(VARNOK_SDL)
  file(GLOB VARNOK_SDL_SOURCES CONFIGURE_DEPENDS ${SRC}/platform/sdl/*.cpp)
  add_library(varnok_sdl STATIC ${VARNOK_SDL_SOURCES})
  target_link_libraries(varnok_sdl PUBLIC varnok_platform SDL2::SDL2)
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

# The program: its command line, dumps and outputs, and RunVarnok, which is
# built with the window (varnok_app) and without it (varnok_headless_app).
file(GLOB VARNOK_APP_SOURCES CONFIGURE_DEPENDS ${SRC}/app/*.cpp)
list(FILTER VARNOK_APP_SOURCES EXCLUDE REGEX "/(main|VarnokApp)\\.cpp$")
add_library(varnok_app_parts STATIC ${VARNOK_APP_SOURCES})
target_link_libraries(varnok_app_parts PUBLIC varnok_engine)
add_library(varnok_app STATIC ${SRC}/app/VarnokApp.cpp)
target_link_libraries(varnok_app PUBLIC varnok_app_parts)
if(VARNOK_SDL)
  target_link_libraries(varnok_app PUBLIC varnok_ui_views varnok_sdl)
  target_compile_definitions(varnok_app PUBLIC VARNOK_HAVE_SDL=1)
  # varnok itself runs headless without loading SDL, whose libraries took
  # most of a headless start-up; asked for a window, it hands the process
  # over to varnok_window beside it, the same program with the window
  # (src/app/WindowProgram.hpp). Building varnok builds both.
  add_library(varnok_headless_app STATIC ${SRC}/app/VarnokApp.cpp)
  target_link_libraries(varnok_headless_app PUBLIC varnok_app_parts)
  add_executable(varnok_window ${SRC}/app/main.cpp)
  target_link_libraries(varnok_window PRIVATE varnok_app)
  add_executable(varnok ${SRC}/app/main.cpp)
  target_link_libraries(varnok PRIVATE varnok_headless_app)
  target_compile_definitions(varnok PRIVATE VARNOK_WINDOW_PROGRAM="varnok_window")
  add_dependencies(varnok varnok_window)
else()
  add_executable(varnok ${SRC}/app/main.cpp)
  target_link_libraries(varnok PRIVATE varnok_app)
endif()

file(GLOB VNKTOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/vnktool/*.cpp)
list(FILTER VNKTOOL_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(vnktool_lib STATIC ${VNKTOOL_SOURCES})
target_include_directories(vnktool_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(vnktool_lib PUBLIC varnok_formats)
add_executable(vnktool ${CMAKE_SOURCE_DIR}/tools/vnktool/main.cpp)
target_link_libraries(vnktool PRIVATE vnktool_lib)

# Makes the demo game's pictures and sounds at build time.
add_executable(demo_assets ${CMAKE_SOURCE_DIR}/tools/demo-assets/main.cpp
                           ${CMAKE_SOURCE_DIR}/tools/demo-assets/ExtrasArt.cpp
                           ${CMAKE_SOURCE_DIR}/tools/demo-assets/SceneArt.cpp
                           ${CMAKE_SOURCE_DIR}/tools/demo-assets/RecollectionArt.cpp)
target_link_libraries(demo_assets PRIVATE varnok_formats)
