# Helpers that give every project target the same shape.

# Warnings on and fatal in project code (never in third-party headers).
# GCC 12 reports false -Wrestrict overlaps and maybe-uninitialized reads
# inside std::string when optimising (its bugs 105651 and 105562), so that
# Release builds would fail; they stay warnings there, not errors.
function(kelm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict -Wno-error=maybe-uninitialized>)
endfunction()

# One library per area: every .cpp of the folder, headers included from src/.
# Static, or shared where KELM_SHARED_LIBRARIES is on (the debug build, see
# KelmBuildSpeed.cmake).
function(kelm_add_library target)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(KELM_SHARED_LIBRARIES)
    add_library(${target} SHARED ${_sources})
    # No <target>_EXPORTS define: it would differ between the libraries that
    # share one precompiled header, and every symbol is visible anyway.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
  else()
    add_library(${target} STATIC ${_sources})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  kelm_warnings(${target})
endfunction()

# Qt's moc over a target's sources. With Ninja, the moc step reruns when a
# file it scanned changes, but not when the folder scan adds a source, so a new
# window class linked without its moc code. Once the folder's sources are all
# known, a changed source list removes the step's stamp, which makes it rerun.
function(kelm_automoc target)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  # A deferred call reads its arguments when it runs: pass the name itself.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _kelm_rerun_moc_on_new_sources [[${target}]])")
endfunction()

function(_kelm_rerun_moc_on_new_sources target)
  get_target_property(_sources ${target} SOURCES)
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(_before "")
  if(EXISTS ${_list})
    file(READ ${_list} _before)
  endif()
  if(NOT _before STREQUAL "${_sources}")
    file(WRITE ${_list} "${_sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# Core libraries (below the windows) must never reach Qt, directly or through
# another library: configuring fails if one does.
function(kelm_assert_no_qt target)
  set(_seen "")
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _t)
    if(_t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_t})
    if(_t MATCHES "^Qt[0-9]*::")
      message(FATAL_ERROR "${target} is a core library and must not link Qt (reaches ${_t})")
    endif()
    if(TARGET ${_t})
      get_target_property(_aliased ${_t} ALIASED_TARGET)
      if(_aliased)
        list(APPEND _todo ${_aliased})
      endif()
      get_target_property(_libs ${_t} INTERFACE_LINK_LIBRARIES)
      if(_libs)
        list(APPEND _todo ${_libs})
      endif()
      get_target_property(_type ${_t} TYPE)
      if(NOT _type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(_libs ${_t} LINK_LIBRARIES)
        if(_libs)
          list(APPEND _todo ${_libs})
        endif()
      endif()
    endif()
  endwhile()
endfunction()

# One test executable per library: every .cpp under the given test folders
# but those of KELM_SHARED_TEST_SOURCES (compiled once, into a support
# library the suites link), discovered into CTest with the library's label.
#   kelm_add_test_suite(NAME foundation_tests LABEL foundation DIRS foundation
#                       LIBS kelm_foundation [MAIN gtest|qt] [FIXTURES pg])
function(kelm_add_test_suite)
  cmake_parse_arguments(S "" "NAME;LABEL;MAIN;FIXTURES" "DIRS;LIBS" ${ARGN})
  set(_sources "")
  foreach(_d ${S_DIRS})
    file(GLOB_RECURSE _s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${_d}/*.cpp)
    list(APPEND _sources ${_s})
  endforeach()
  if(KELM_SHARED_TEST_SOURCES)
    list(REMOVE_ITEM _sources ${KELM_SHARED_TEST_SOURCES})
  endif()
  add_executable(${S_NAME} ${_sources})
  kelm_warnings(${S_NAME})
  target_include_directories(${S_NAME} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  if(S_MAIN STREQUAL "qt")
    target_link_libraries(${S_NAME} PRIVATE ${S_LIBS} kelm_test_support_qt Qt6::Test GTest::gtest)
    kelm_precompile(${S_NAME} qt_test)
  else()
    target_link_libraries(${S_NAME} PRIVATE ${S_LIBS} kelm_test_support_main GTest::gtest)
    kelm_precompile(${S_NAME} core_test)
  endif()
  set(_props LABELS ${S_LABEL})
  if(S_FIXTURES)
    list(APPEND _props FIXTURES_REQUIRED ${S_FIXTURES} ENVIRONMENT "KELM_PG_STATE=${KELM_PG_STATE}")
  endif()
  gtest_discover_tests(${S_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ${_props})
endfunction()
