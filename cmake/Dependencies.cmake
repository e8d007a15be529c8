# pugixml: from the system on Linux; a cross build points at its own build (made by the Windows
# build script). Zip archives are read and written through zlib alone.
if(NOT TARGET pugixml::pugixml)
  find_package(pugixml CONFIG QUIET)
  if(NOT pugixml_FOUND AND PkgConfig_FOUND)
    pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
    add_library(pugixml::pugixml ALIAS PkgConfig::PUGIXML)
  endif()
  if(TARGET pugixml AND NOT TARGET pugixml::pugixml)
    add_library(pugixml::pugixml ALIAS pugixml)
  endif()
endif()

function(stocktake_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${STOCKTAKE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# stocktake-cli's JSON lines (header-only; a cross build finds it where scripts/windows-tests.sh
# installed it from Debian's source package).
find_package(nlohmann_json 3 REQUIRED)
