# libFuzzer targets, built by clang with the sanitizers in a project of their own so that the
# rest of the program keeps its compiler. The tests (label fuzz) replay what the fuzzers were
# given and what they ever found, the same way on every run; the `fuzz` target searches for new
# faults for FUZZ_SECONDS (read when it runs; 600 if unset) and keeps what it finds in the
# source tree. The program's build uses add_fuzz_project and add_fuzz_test; a fuzz project,
# add_fuzzer.
find_program(CLANG_C clang)
find_program(CLANG_CXX clang++)

# Tight enough that an input which makes the reader allocate without end is caught within a
# second, as a bomb would take the reader's machine; a small quarantine keeps ASan's own hold
# on freed blocks well below that.
set(FUZZ_LIMITS -timeout=10 -rss_limit_mb=300 -malloc_limit_mb=300)
set(FUZZ_ENVIRONMENT G_SLICE=always-malloc ASAN_OPTIONS=quarantine_size_mb=32)

# Builds the fuzz project in `source_dir` as `name` (FUZZ_PROJECT, for add_fuzz_test);
# FUZZING_AVAILABLE tells whether clang is there.
function(add_fuzz_project name source_dir)
  if(NOT CLANG_C OR NOT CLANG_CXX)
    message(WARNING "clang not found: ${name} is not built (install clang and libclang-rt-dev)")
    set(FUZZING_AVAILABLE OFF PARENT_SCOPE)
    return()
  endif()
  include(ExternalProject)
  ExternalProject_Add(${name}
    SOURCE_DIR ${source_dir}
    BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/project
    CMAKE_ARGS -DCMAKE_C_COMPILER=${CLANG_C} -DCMAKE_CXX_COMPILER=${CLANG_CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
               -DKITOB_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  set(FUZZING_AVAILABLE ON PARENT_SCOPE)
  set(FUZZ_PROJECT ${name} PARENT_SCOPE)
endfunction()

# The test `name` runs the project's `fuzzer` once on every input in `seeds` (the committed
# corpus) and in `found` (the committed inputs that once made a fuzzer fail), and on nothing
# else: no mutation, so a clean checkout passes or fails the same way every time. The target
# fuzz-`name` (part of `fuzz`) mutates them with a fresh seed, grows a corpus of its own in the
# build folder and writes each failing input into `found`, named for the fuzzer and the fault.
function(add_fuzz_test name fuzzer seeds found)
  set(program ${CMAKE_CURRENT_BINARY_DIR}/project/${fuzzer})
  # libFuzzer takes its first folder as the one it may add to; with no runs it adds nothing.
  set(untouched ${CMAKE_CURRENT_BINARY_DIR}/${name}-replay)
  file(MAKE_DIRECTORY ${untouched})
  add_test(NAME ${name} COMMAND ${program} -runs=0 ${FUZZ_LIMITS} ${untouched} ${seeds} ${found})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300 ENVIRONMENT "${FUZZ_ENVIRONMENT}")

  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_custom_target(fuzz-${name}
    COMMAND ${CMAKE_COMMAND} -E env ${FUZZ_ENVIRONMENT}
            sh -c "exec \"$0\" -max_total_time=\${FUZZ_SECONDS:-600} \"$@\"" ${program}
            ${FUZZ_LIMITS} -print_final_stats=1 -artifact_prefix=${found}/${fuzzer}-
            ${corpus} ${seeds} ${found}
    COMMENT "Fuzzing ${fuzzer}; what fails is written to ${found}"
    VERBATIM USES_TERMINAL)
  add_dependencies(fuzz-${name} ${FUZZ_PROJECT})
  if(NOT TARGET fuzz)
    add_custom_target(fuzz)
  endif()
  add_dependencies(fuzz fuzz-${name})
endfunction()

# A fuzzer made of `ARGN`'s sources, which find their headers in `include_dirs`.
function(add_fuzzer name include_dirs)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${include_dirs})
  target_compile_options(${name} PRIVATE -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE PkgConfig::GMIME)
endfunction()
