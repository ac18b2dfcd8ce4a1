# `cmake --install` lays out the book folder, the executable with File beside it, under
# libexec/kitob of the prefix, as the file system's standard would have it: the program, which
# is started through the launcher on the PATH, in libexec, the sample book's pages, which are
# data, in share/kitob/File, and in libexec/kitob a link File to them. The program finds File from its own place, as it finds any book's, and needs no
# word of where it was installed. Around it go what a desktop needs to offer the program: a
# launcher on the PATH, the desktop file, the icon in the hicolor theme, the AppStream metadata
# and the manual pages; and what Debian asks of every package: the copyright and the
# changelogs. `make package` builds a Debian package of the same.
set(book_folder libexec/${PROJECT_NAME})
set(book_data share/${PROJECT_NAME})
set(doc_folder share/doc/${PROJECT_NAME})
# Installing needs the viewer and the check, which the Makefile builds; not every test program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS kitob DESTINATION ${book_folder})
# The compilers' version notes, which no one reads at run time, are not shipped (strip keeps them).
install(CODE "execute_process(COMMAND objcopy --remove-section=.comment
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${book_folder}/kitob\" COMMAND_ERROR_IS_FATAL ANY)")
install(DIRECTORY book/File DESTINATION ${book_data})

# Relative links, so they hold in any prefix; the program follows /proc/self/exe to its folder.
install(CODE "file(CREATE_LINK ../../${book_data}/File \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${book_folder}/File\" SYMBOLIC)
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${book_folder}/kitob \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/kitob\" SYMBOLIC)")

# The publisher's check of a book, on the PATH beside the launcher.
install(TARGETS kitob-tekshir DESTINATION bin)
install(CODE "execute_process(COMMAND objcopy --remove-section=.comment
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/kitob-tekshir\" COMMAND_ERROR_IS_FATAL ANY)")

include(cmake/metainfo.cmake)
install(FILES packaging/kitob.desktop DESTINATION share/applications)
install(FILES ${metainfo_file} DESTINATION share/metainfo)
foreach(size 16 32 48 128)
  install(FILES icon/MAINICON-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME kitob.png)
endforeach()
install(FILES icon/MAINICON.svg DESTINATION share/icons/hicolor/scalable/apps RENAME kitob.svg)
install(FILES packaging/copyright DESTINATION ${doc_folder})
install(FILES packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME ${PROJECT_NAME})

# Manual pages and the changelog go compressed, as Debian has them; gzip -n leaves out the
# time, so the same sources give the same package. Every program's page is in packaging/.
file(GLOB manual_pages ${PROJECT_SOURCE_DIR}/packaging/*.1)
function(install_compressed source destination)
  get_filename_component(name ${source} NAME)
  install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}\")
    execute_process(COMMAND gzip -9 -n -c \"${source}\"
      OUTPUT_FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/${name}.gz\" COMMAND_ERROR_IS_FATAL ANY)")
endfunction()
foreach(page IN LISTS manual_pages)
  install_compressed(${page} share/man/man1)
endforeach()
install_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog ${doc_folder})

# Each Debian release gets a package of its own version, built against its own libraries, in
# the form packages from outside Debian take: the first packaging of the upstream version,
# built for the release, 1.0-1~deb12u1 on Debian 12 and 1.0-1~deb13u1 on Debian 13, which sort
# below a Debian package of the same version and in the order of the releases for an upgrade.
# The package's own changelog says so. The Liberation 2 fonts took the plain name from
# Debian 13 on.
cmake_host_system_information(RESULT distribution QUERY DISTRIB_INFO)
set(package_version ${PROJECT_VERSION}-1)
set(package_suite unstable)
if(distribution_ID STREQUAL "debian" AND distribution_VERSION_ID)
  string(APPEND package_version "~deb${distribution_VERSION_ID}u1")
  set(package_suite ${distribution_VERSION_CODENAME})
endif()
# An address in a domain kept for names that lead nowhere: the project has none of its own,
# and Debian asks for one in this form.
set(package_maintainer "kitob developers <kitob@packages.invalid>")
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog upstream_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*>  " "" upstream_date "${upstream_trailer}")
set(debian_changelog ${PROJECT_BINARY_DIR}/changelog.Debian)
file(WRITE ${debian_changelog} "${PROJECT_NAME} (${package_version}) ${package_suite}; urgency=medium

  * kitob ${PROJECT_VERSION}, built for Debian ${distribution_VERSION_ID}.

 -- ${package_maintainer}  ${upstream_date}
")
install_compressed(${debian_changelog} ${doc_folder})
if(distribution_VERSION_CODENAME STREQUAL "bookworm")
  set(liberation_fonts fonts-liberation2)
else()
  set(liberation_fonts fonts-liberation)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${package_version})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen reader for a small electronic book")
set(CPACK_PACKAGE_DESCRIPTION "Kitob opens a book of local web pages in one borderless window that covers
the screen. A toolbar with five buttons leads to the home page, the
contents, the literature, the authors, and out of the program; the home,
literature and authors pages fill the whole screen. The contents may be a
single-file web archive (MHTML).

The program reads no settings and writes nothing. It comes with a sample
book in Uzbek; another book is read by copying the program beside that
book's File folder.

kitob-tekshir checks a whole book before it ships, the way the viewer
will show it, and reports every broken link, missing picture, damaged
archive and other problem a reader would meet, as text or as JSON.")
set(CPACK_PACKAGE_CONTACT ${package_maintainer})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The program is shipped stripped; CPack moves its debugging symbols into a package of their
# own, kitob-dbgsym (a .ddeb), where debuggers find them by the program's build id.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The libraries the program links against become Depends through dpkg-shlibdeps. Beside them:
# the font the window is laid out for (it measures the design's text height), which also
# stands in for the common faces the pages name (and their "… Cyr" names); URW's Standard
# Symbols PS for the Symbol font; DejaVu for the signs the Wingdings letters stood for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${liberation_fonts}, fonts-urw-base35, fonts-dejavu-core")
# The decoders for a book's sound and film: the web engine's package brings WAV, MP3, FLAC, Ogg
# Vorbis and Theora (gstreamer1.0-plugins-base and -good) and recommends MP4's AAC and H.264
# and the old Windows formats, WMA, WMV and AVI's codecs (gstreamer1.0-libav); ASF, the old
# Windows container, is in none of them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS gstreamer1.0-plugins-ugly)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package-fixes.cmake)
include(CPack)
