# Each engine/platform/game module is a small static library of its own, so modules build and test
# independently; the layer library (zarnok_engine, ...) is the union of its modules.
#
#   zk_module(NAME layer_module LAYER zarnok_engine SOURCES a.cpp ... DEPS other_targets...)
function(zk_module)
  cmake_parse_arguments(M "" "NAME;LAYER" "SOURCES;DEPS" ${ARGN})
  if(M_SOURCES)
    add_library(${M_NAME} STATIC ${M_SOURCES})
    target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${M_NAME} PUBLIC zk_options ${M_DEPS})
  else()
    # Header-only module: its users get its include path and its dependencies.
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
  endif()
  target_link_libraries(${M_LAYER} INTERFACE ${M_NAME})
endfunction()

# Adds the listed subdirectories of a layer. A listed folder that is missing is an error, so a typo or a
# removed module cannot silently drop its code or its tests from the build.
function(zk_add_modules)
  foreach(m ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${m}/CMakeLists.txt)
      file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${m})
      message(FATAL_ERROR "zk_add_modules: ${here} is listed but has no CMakeLists.txt")
    endif()
    add_subdirectory(${m})
  endforeach()
endfunction()

# One GoogleTest executable per module: zk_test(NAME test_engine_core SOURCES ... DEPS ...)
# DEVICE marks tests that open a window (EGL offscreen) or the audio device: they carry the label "device",
# and leak checking is off for them alone, since Mesa and dbus keep allocations for the life of the process
# (LeakSanitizer reports them once the driver is unloaded).
function(zk_test)
  cmake_parse_arguments(T "DEVICE" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE zk_options zk_test_support ${T_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE ZK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(device_properties)
  if(T_DEVICE)
    set(device_properties LABELS device ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZK_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${device_properties})
endfunction()
