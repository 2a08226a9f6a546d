# Every library of the architecture, found once here; scripts/setup installs them.
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)                       # SQLite::SQLite3
find_package(PostgreSQL REQUIRED)                    # PostgreSQL::PostgreSQL
find_package(pugixml REQUIRED CONFIG)                # pugixml::pugixml
find_package(CURL REQUIRED)                          # CURL::libcurl
find_package(Boost 1.74 REQUIRED COMPONENTS stacktrace_backtrace)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test Charts)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM     REQUIRED IMPORTED_TARGET libsodium)   # PkgConfig::SODIUM
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)  # PkgConfig::XLSXWRITER
pkg_check_modules(FREEXL     REQUIRED IMPORTED_TARGET freexl)      # PkgConfig::FREEXL
pkg_check_modules(LIBZIP     REQUIRED IMPORTED_TARGET libzip)      # PkgConfig::LIBZIP

# zint ships neither a pkg-config file nor a CMake config.
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(ZINT_LIBRARY NAMES zint REQUIRED)
if(NOT TARGET Zint::Zint)
  add_library(Zint::Zint UNKNOWN IMPORTED)
  set_target_properties(Zint::Zint PROPERTIES IMPORTED_LOCATION "${ZINT_LIBRARY}"
                        INTERFACE_INCLUDE_DIRECTORIES "${ZINT_INCLUDE_DIR}")
endif()

if(KELM_BUILD_TESTS)
  find_package(GTest REQUIRED)                       # GTest::gtest GTest::gtest_main
  include(GoogleTest)
endif()
if(KELM_BUILD_BENCH)
  find_package(benchmark REQUIRED)                   # benchmark::benchmark
endif()
