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

# The templates that tools/resset writes word by word are compared with what
# windres makes of the same dialogs as DIALOGEX statements, compiled with the
# library's own options; a build whose words drift from windres's fails.
# (The folders that linked libraries give resource scripts alone are not
# among the includes here; the dialogs include nothing of theirs.)
set(_rc_defines "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:ztres_ja,COMPILE_DEFINITIONS>>")
set(_rc_includes "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:ztres_ja,INCLUDE_DIRECTORIES>>")
string(TOUPPER "${CMAKE_BUILD_TYPE}" _build_type)
separate_arguments(_rc_flags UNIX_COMMAND "${CMAKE_RC_FLAGS} ${CMAKE_RC_FLAGS_${_build_type}}")
set(_templates_stamp ${CMAKE_CURRENT_BINARY_DIR}/templates.checked)
add_custom_command(
  OUTPUT ${_templates_stamp}
  COMMAND ${ZT_PYTHON3} -B ${_resset}/template_check.py
          --dll $<TARGET_FILE:ztres_ja> --work ${CMAKE_CURRENT_BINARY_DIR}/template_check
          -- ${CMAKE_RC_COMPILER}
          "$<$<BOOL:${_rc_defines}>:-D$<JOIN:${_rc_defines},;-D>>"
          "$<$<BOOL:${_rc_includes}>:-I$<JOIN:${_rc_includes},;-I>>"
          ${_rc_flags}
  COMMAND ${CMAKE_COMMAND} -E touch ${_templates_stamp}
  DEPENDS ztres_ja ${_resset_code} ${_resset}/dialogs.txt ${_resset_strings}
  COMMENT "Checking the templates written word by word against windres"
  COMMAND_EXPAND_LISTS
  VERBATIM)
add_custom_target(ztres_ja_template_check ALL DEPENDS ${_templates_stamp})
