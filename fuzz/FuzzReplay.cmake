# The fuzz targets without libFuzzer, for the test suite: one program holds
# every fuzz_<name>.cpp (its entry points renamed per source) and a test per
# target runs the target's corpus, fuzz/corpus/<name>, through it.
file(GLOB VARNOK_FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
set(declarations "")
set(rows "")
foreach(source ${VARNOK_FUZZ_TARGET_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  set_source_files_properties(${source} PROPERTIES COMPILE_DEFINITIONS
    "LLVMFuzzerTestOneInput=VarnokFuzz_${name};LLVMFuzzerInitialize=VarnokFuzzInit_${name}")
  string(APPEND declarations
    "extern \"C\" int VarnokFuzz_${name}(const std::uint8_t*, std::size_t);\n"
    "extern \"C\" __attribute__((weak)) int VarnokFuzzInit_${name}(int*, char***);\n")
  string(APPEND rows "        {\"${name}\", VarnokFuzz_${name}, VarnokFuzzInit_${name}},\n")
endforeach()
set(VARNOK_REPLAY_TABLE ${CMAKE_CURRENT_BINARY_DIR}/fuzz_replay_table/ReplayTable.cpp)
file(CONFIGURE OUTPUT ${VARNOK_REPLAY_TABLE} CONTENT
"// Written by fuzz/FuzzReplay.cmake.
#include \"replay/ReplayTargets.hpp\"

${declarations}
namespace varnok::fuzz {

const std::vector<ReplayTarget>& ReplayTargets() {
    static const std::vector<ReplayTarget> targets = {
${rows}    };
    return targets;
}

}  // namespace varnok::fuzz
")

add_executable(fuzz_replay ${CMAKE_SOURCE_DIR}/fuzz/replay/replay_main.cpp ${VARNOK_REPLAY_TABLE}
                           ${VARNOK_FUZZ_TARGET_SOURCES})
target_include_directories(fuzz_replay PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
target_link_libraries(fuzz_replay PRIVATE varnok_engine vnktool_lib)

# libvorbisfile leaks a few bytes when it refuses a stream; only that is
# suppressed, so that leak detection stays on for everything else.
set(VARNOK_LSAN_OPTIONS "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/fuzz/lsan.supp:print_suppressions=0")
foreach(source ${VARNOK_FUZZ_TARGET_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_test(NAME fuzz_replay.${name}
           COMMAND fuzz_replay ${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  set_tests_properties(fuzz_replay.${name} PROPERTIES TIMEOUT 120
                       ENVIRONMENT "${VARNOK_LSAN_OPTIONS}")
endforeach()

# Makes the seeds the corpora started from (see fuzz/seeds/make_seeds.cpp).
add_executable(fuzz_make_seeds ${CMAKE_SOURCE_DIR}/fuzz/seeds/make_seeds.cpp)
target_link_libraries(fuzz_make_seeds PRIVATE varnok_engine varnok_movie_encoder)
