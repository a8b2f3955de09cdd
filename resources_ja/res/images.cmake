# The bitmaps, icons and cursors of ztres_ja are drawn at build time by our
# own generator (tools/images), which also writes the fragment images.rc2
# that names them; all of it lands in the build folder's res, which is on
# the resource include path. The toolbar strips follow toolbars.rc2.
find_program(ZT_PYTHON3 python3 HINTS /usr/bin REQUIRED)

set(zt_images_out ${CMAKE_CURRENT_BINARY_DIR}/res)
set(zt_images_tool ${CMAKE_CURRENT_SOURCE_DIR}/tools/images)
file(GLOB zt_images_sources CONFIGURE_DEPENDS ${zt_images_tool}/*.py)

# The images as drawn, before encoding, go beside the test programs, which
# compare the library's images with them.
set(zt_images_drawn ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/ztres_ja_drawn_images.txt)
add_custom_command(
  OUTPUT ${zt_images_out}/images.rc2 ${zt_images_drawn}
  # -B: no bytecode caches in the source tree.
  COMMAND ${ZT_PYTHON3} -B ${zt_images_tool}/generate.py
          ${CMAKE_CURRENT_SOURCE_DIR}/res/toolbars.rc2 ${zt_images_out} ${zt_images_drawn}
  DEPENDS ${zt_images_sources} ${CMAKE_CURRENT_SOURCE_DIR}/res/toolbars.rc2
  COMMENT "Drawing the bitmaps, icons and cursors of ztres_ja"
  VERBATIM)
add_custom_target(ztres_ja_images DEPENDS ${zt_images_out}/images.rc2)
add_dependencies(ztres_ja ztres_ja_images)
set_property(SOURCE res/ztres_ja.rc APPEND PROPERTY OBJECT_DEPENDS ${zt_images_out}/images.rc2)
