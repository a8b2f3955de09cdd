# ICU, cross-built by scripts/build-icu.sh into a cache outside the tree.
# ZT_BUILD_CACHE is that cache, as the scripts name it.
if(DEFINED ENV{ZT_CACHE_DIR})
  set(ZT_BUILD_CACHE "$ENV{ZT_CACHE_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(ZT_BUILD_CACHE "$ENV{XDG_CACHE_HOME}/zeltra-build")
else()
  set(ZT_BUILD_CACHE "$ENV{HOME}/.cache/zeltra-build")
endif()
set(ZT_ICU_ROOT "${ZT_BUILD_CACHE}/icu-72.1/install" CACHE PATH "ICU cross-built for i686-w64-mingw32")

if(NOT EXISTS "${ZT_ICU_ROOT}/lib/libsicuuc.a" OR NOT EXISTS "${ZT_ICU_ROOT}/lib/libsicudt.a")
  message(FATAL_ERROR "ICU not found under ${ZT_ICU_ROOT}: run scripts/setup.sh")
endif()

add_library(icu_data STATIC IMPORTED GLOBAL)
set_target_properties(icu_data PROPERTIES IMPORTED_LOCATION "${ZT_ICU_ROOT}/lib/libsicudt.a")

add_library(icu_uc STATIC IMPORTED GLOBAL)
set_target_properties(icu_uc PROPERTIES
  IMPORTED_LOCATION "${ZT_ICU_ROOT}/lib/libsicuuc.a"
  INTERFACE_INCLUDE_DIRECTORIES "${ZT_ICU_ROOT}/include"
  INTERFACE_COMPILE_DEFINITIONS "U_STATIC_IMPLEMENTATION"
  INTERFACE_LINK_LIBRARIES "icu_data;advapi32")
add_library(icu::uc ALIAS icu_uc)
