# libFuzzer targets, built by clang with the sanitizers in a project of their own so that the
# rest of the program keeps its compiler, and run for a bounded time as tests labelled fuzz.
# The program's build uses add_fuzz_project and add_fuzz_test; a fuzz project, add_fuzzer.
find_program(CLANG_C clang)
find_program(CLANG_CXX clang++)

# Builds the fuzz project in `source_dir` as `name`; FUZZING_AVAILABLE tells whether clang is there.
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
endfunction()

# The test `name` runs the project's `fuzzer` for `seconds` from the committed seeds in `seeds`,
# which are only read: new inputs go to a corpus in the build folder, and what fails is kept
# beside it.
function(add_fuzz_test name fuzzer seconds seeds)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name}
    COMMAND ${CMAKE_CURRENT_BINARY_DIR}/project/${fuzzer}
            -max_total_time=${seconds} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
            -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}-
            ${corpus} ${seeds})
  math(EXPR limit "${seconds} * 3")
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT ${limit} ENVIRONMENT "G_SLICE=always-malloc")
endfunction()

# A fuzzer made of `ARGN`'s sources, which find their headers in `include_dirs`.
function(add_fuzzer name include_dirs)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${include_dirs})
  target_compile_options(${name} PRIVATE -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE PkgConfig::GMIME)
endfunction()
