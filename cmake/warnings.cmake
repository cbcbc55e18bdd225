# Project-wide compile options, applied to our own targets through zk_target_defaults().
add_library(zk_options INTERFACE)
target_compile_options(zk_options INTERFACE -Wall -Wextra -Wno-unused-parameter -Wshadow -Woverloaded-virtual)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports -Wrestrict false positives inside libstdc++'s string code at -O3.
  target_compile_options(zk_options INTERFACE -Wno-restrict)
  if(CMAKE_UNITY_BUILD)
    # A unity unit includes our .cpp files, so GCC takes their file-local types for a header's and warns
    # about types with internal linkage (coroutine frames included) that are file-local by design.
    target_compile_options(zk_options INTERFACE -Wno-subobject-linkage)
  endif()
endif()
if(ZK_WERROR)
  target_compile_options(zk_options INTERFACE -Werror)
endif()
if(ZK_SANITIZE)
  # GCC leaves float-to-int conversions out of "undefined" (clang includes them): an out-of-range float
  # cast is as undefined as any other.
  target_compile_options(zk_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                               -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(zk_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
# Engine asserts (engine/core/assert.h) follow NDEBUG unless forced: ON or OFF.
set(ZK_ASSERTS "" CACHE STRING "Force engine asserts ON or OFF (empty: on unless NDEBUG)")
if(ZK_ASSERTS STREQUAL "ON")
  target_compile_definitions(zk_options INTERFACE ZK_ASSERTS=1)
elseif(ZK_ASSERTS STREQUAL "OFF")
  target_compile_definitions(zk_options INTERFACE ZK_ASSERTS=0)
endif()
