# Preloaded with `cmake -C` into the second build tree that `make test` builds
# and runs: the unit and archive tests under AddressSanitizer (leak checks
# included) and UndefinedBehaviorSanitizer.
set(CMAKE_BUILD_TYPE Debug CACHE STRING "")
set(CMAKE_C_FLAGS "-O1 -fsanitize=address,undefined -fno-omit-frame-pointer" CACHE STRING "")
set(CMAKE_CXX_FLAGS "-O1 -fsanitize=address,undefined -fno-omit-frame-pointer" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "-fsanitize=address,undefined" CACHE STRING "")
set(BUILD_TESTING ON CACHE BOOL "")
