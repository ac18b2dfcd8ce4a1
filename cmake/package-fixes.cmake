# Run by CPack once the packages are built (CPACK_POST_BUILD_SCRIPTS), to set right two things
# it gets wrong. It counts a symbolic link at its target's size, so the launcher in bin doubles
# the program's share of Installed-Size: the size is worked out again as dpkg-gencontrol does
# (each file rounded up to a KiB, anything else one KiB). And its debug package lists its file
# in md5sums by the path it was built at, has no copyright, and its symbols are executable: the
# md5sums are written anew, its documentation folder is the program's, as in Debian's own debug
# packages, and its files are plain data files.
function(rebuild_package package)
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  if(package MATCHES "\\.ddeb$")
    file(MAKE_DIRECTORY ${tree}/usr/share/doc)
    file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${tree}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)
    file(GLOB_RECURSE symbols ${tree}/usr/lib/debug/*)
    file(CHMOD ${symbols} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  file(GLOB_RECURSE entries LIST_DIRECTORIES true ${tree}/*)
  set(kib 0)
  set(md5sums "")
  foreach(entry IN LISTS entries)
    file(RELATIVE_PATH path ${tree} ${entry})
    if(path MATCHES "^DEBIAN(/|$)")
      continue()
    elseif(IS_SYMLINK ${entry} OR IS_DIRECTORY ${entry})
      math(EXPR kib "${kib} + 1")
    else()
      file(SIZE ${entry} bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
      file(MD5 ${entry} sum)
      string(APPEND md5sums "${sum}  ${path}\n")
    endif()
  endforeach()
  file(WRITE ${tree}/DEBIAN/md5sums "${md5sums}")
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${kib}" control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  rebuild_package(${package})
endforeach()
