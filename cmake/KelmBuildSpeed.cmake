# What keeps a rebuild short: a fast linker when one is installed, and
# precompiled headers for the targets whose files mostly parse Qt and
# GoogleTest. Precompiled headers hold only system and third-party headers:
# a project header in one would rebuild every file of the target whenever
# it changes.

include(CheckLinkerFlag)

# lld (installed by scripts/setup) or mold links the debug programs several
# times faster than the default linker; without either, the default links.
if(NOT DEFINED KELM_LINKER)
  set(KELM_LINKER "")
  foreach(_ld mold lld)
    check_linker_flag(CXX "-fuse-ld=${_ld}" KELM_HAS_LINKER_${_ld})
    if(KELM_HAS_LINKER_${_ld})
      set(KELM_LINKER ${_ld})
      break()
    endif()
  endforeach()
  set(KELM_LINKER "${KELM_LINKER}" CACHE STRING "Linker passed to -fuse-ld (empty: the compiler's default)")
endif()
if(KELM_LINKER)
  add_link_options(-fuse-ld=${KELM_LINKER})
endif()

# Debug builds keep their debug information beside each object (.dwo) instead
# of copying it through every link; the linker writes an index for gdb.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-gsplit-dwarf)
  if(KELM_LINKER)
    add_link_options(-Wl,--gdb-index)
  endif()
endif()

# Debug builds link each area as a shared library: a changed source relinks
# its own library, and the programs that use it are not relinked at all
# (they bind to it when they start). Release builds stay static.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(_kelm_shared_default ON)
else()
  set(_kelm_shared_default OFF)
endif()
option(KELM_SHARED_LIBRARIES "Link the project's libraries as shared libraries" ${_kelm_shared_default})
if(KELM_SHARED_LIBRARIES)
  # Every object position-independent alike, so that libraries and programs
  # can share one precompiled header.
  add_compile_options(-fPIC)
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
endif()

# Thin static libraries: the archive names its objects instead of copying
# them, so a changed source rewrites a small index rather than tens of
# megabytes of debug objects before every relink.
foreach(_lang C CXX)
  set(CMAKE_${_lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${_lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# clang stamps its precompiled headers with the header's time, which makes
# every fresh clone miss the compile cache.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>)
endif()

set(KELM_PCH_STD
  <algorithm> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set>
  <stdexcept> <string> <string_view> <utility> <variant> <vector>)
set(KELM_PCH_QT
  <QApplication> <QDialog> <QEvent> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit>
  <QMainWindow> <QMdiArea> <QMdiSubWindow> <QMenu> <QMouseEvent> <QPainter> <QPointer>
  <QPushButton> <QScreen> <QString> <QStyle> <QTimer> <QToolButton> <QVBoxLayout> <QWidget>)
set(KELM_PCH_TEST <gtest/gtest.h>)

# kelm_precompile(<target> <kind>) gives the target the precompiled header of
# its kind (qt, core_test, qt_test). The first target of a kind builds it;
# the others of that kind reuse that one rather than build their own (and so
# depend on it: a library reuses only from one it links).
function(kelm_precompile target kind)
  if(kind STREQUAL "qt")
    set(_headers ${KELM_PCH_STD} ${KELM_PCH_QT})
  elseif(kind STREQUAL "core_test")
    set(_headers ${KELM_PCH_STD} ${KELM_PCH_TEST})
  elseif(kind STREQUAL "qt_test")
    set(_headers ${KELM_PCH_STD} ${KELM_PCH_QT} ${KELM_PCH_TEST})
  else()
    message(FATAL_ERROR "kelm_precompile: unknown kind ${kind}")
  endif()
  get_property(_owner GLOBAL PROPERTY KELM_PCH_OWNER_${kind})
  if(_owner)
    target_precompile_headers(${target} REUSE_FROM ${_owner})
  else()
    target_precompile_headers(${target} PRIVATE ${_headers})
    set_property(GLOBAL PROPERTY KELM_PCH_OWNER_${kind} ${target})
  endif()
endfunction()
