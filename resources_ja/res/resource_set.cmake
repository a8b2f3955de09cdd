# dialogs.rc2 and strings.rc2 are written by tools/resset from its data and
# kept in the tree for review; the build stops when they no longer match it.
find_program(ZT_PYTHON3 python3 REQUIRED)
set(_resset ${CMAKE_CURRENT_SOURCE_DIR}/tools/resset)
file(GLOB _resset_code CONFIGURE_DEPENDS ${_resset}/*.py)
file(GLOB _resset_strings CONFIGURE_DEPENDS ${_resset}/strings/*.txt)
set(_resset_stamp ${CMAKE_CURRENT_BINARY_DIR}/resset.checked)
add_custom_command(
  OUTPUT ${_resset_stamp}
  COMMAND ${ZT_PYTHON3} ${_resset}/resset.py --check ${CMAKE_CURRENT_SOURCE_DIR}/res
  COMMAND ${CMAKE_COMMAND} -E touch ${_resset_stamp}
  DEPENDS ${_resset_code} ${_resset}/dialogs.txt ${_resset_strings}
          ${CMAKE_CURRENT_SOURCE_DIR}/res/dialogs.rc2 ${CMAKE_CURRENT_SOURCE_DIR}/res/strings.rc2
  COMMENT "Checking the dialog and string fragments against tools/resset"
  VERBATIM)
add_custom_target(ztres_ja_resset_check DEPENDS ${_resset_stamp})
add_dependencies(ztres_ja ztres_ja_resset_check)
