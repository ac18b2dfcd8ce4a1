# The program's icon, MAINICON, compiled into the executable as a GResource, which registers
# itself as the program starts.
pkg_get_variable(GLIB_COMPILE_RESOURCES gio-2.0 glib_compile_resources)
set(icon_source ${CMAKE_CURRENT_SOURCE_DIR}/icon)
set(icon_resource ${CMAKE_CURRENT_BINARY_DIR}/MAINICON_resource.c)
set(icon_pictures ${icon_source}/MAINICON-16.png ${icon_source}/MAINICON-32.png ${icon_source}/MAINICON-48.png)
add_custom_command(
  OUTPUT ${icon_resource}
  COMMAND ${GLIB_COMPILE_RESOURCES} --generate-source --sourcedir=${icon_source} --target=${icon_resource}
          ${icon_source}/MAINICON.gresource.xml
  DEPENDS ${icon_source}/MAINICON.gresource.xml ${icon_pictures})
target_sources(kitob PRIVATE ${icon_resource})
