# One INTERFACE target carries the language standard, the warnings and the
# include root; every library and program of the project links it.
add_library(lumetra_common_cfg INTERFACE)
target_compile_features(lumetra_common_cfg INTERFACE cxx_std_20)
set_target_properties(lumetra_common_cfg PROPERTIES INTERFACE_CXX_EXTENSIONS OFF)
target_include_directories(lumetra_common_cfg INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(lumetra_common_cfg INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
target_compile_definitions(lumetra_common_cfg INTERFACE _FILE_OFFSET_BITS=64)

option(LUMETRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(LUMETRA_SANITIZE)
  target_compile_options(lumetra_common_cfg INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(lumetra_common_cfg INTERFACE -fsanitize=address,undefined)
endif()
