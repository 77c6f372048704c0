# SPDX-License-Identifier: GPL-3.0-or-later
# One INTERFACE target carries the language standard, the warnings and the
# include root; every library and program of the project links it. Warnings
# are errors only where developers and CI build (the presets set
# CMAKE_COMPILE_WARNING_AS_ERROR), so a distribution's build with its own
# compiler never fails on a warning that compiler adds.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_library(lumetra_common_cfg INTERFACE)
target_compile_features(lumetra_common_cfg INTERFACE cxx_std_20)
target_include_directories(lumetra_common_cfg INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(lumetra_common_cfg INTERFACE
  -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
target_compile_definitions(lumetra_common_cfg INTERFACE _FILE_OFFSET_BITS=64)
# GCC 12 at -O3 warns of overlapping copies inside std::string's operator+
# where there are none (its bug 105329); later releases do not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(lumetra_common_cfg INTERFACE -Wno-restrict)
endif()

# address: AddressSanitizer with UndefinedBehaviorSanitizer; thread:
# ThreadSanitizer. Empty (or OFF): none.
set(LUMETRA_SANITIZE "" CACHE STRING "Sanitizers to build with: address, thread or empty")
set_property(CACHE LUMETRA_SANITIZE PROPERTY STRINGS "" address thread)
if(NOT LUMETRA_SANITIZE)
  # none
elseif(LUMETRA_SANITIZE STREQUAL "address")
  target_compile_options(lumetra_common_cfg INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(lumetra_common_cfg INTERFACE -fsanitize=address,undefined)
elseif(LUMETRA_SANITIZE STREQUAL "thread")
  target_compile_options(lumetra_common_cfg INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(lumetra_common_cfg INTERFACE -fsanitize=thread)
elseif(NOT LUMETRA_SANITIZE STREQUAL "")
  message(FATAL_ERROR "LUMETRA_SANITIZE must be address, thread or empty")
endif()
