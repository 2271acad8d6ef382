# The settings of every tree CI configures (dev, web, asan, release, fuzz),
# loaded with `cmake -C` through ZB_CMAKE_ARGS; developers' trees keep the
# presets' own.
#
# Unity builds: each target's files are compiled 16 to an object, so the
# compiler reads the headers they share once a batch instead of once a file.
set(CMAKE_UNITY_BUILD ON CACHE BOOL "")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16 CACHE STRING "")
# The debug trees (dev, asan): -Og, the optimisation meant for debugging, and
# line tables only. Assertions stay on, failures and sanitizer reports still
# name files and lines, and the tests, whose time goes to our own code
# (pictures, strings, containers), run in about half the time, for no more
# compile time than without optimisation.
set(CMAKE_C_FLAGS_DEBUG "-Og -g1" CACHE STRING "")
set(CMAKE_CXX_FLAGS_DEBUG "-Og -g1" CACHE STRING "")
