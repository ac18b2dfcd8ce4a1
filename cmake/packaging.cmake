# `cmake --install` lays out the book folder, the executable with File beside it, under
# lib/kitob of the prefix; the program finds everything from its own place, so the folder
# may be moved or copied anywhere. Around it go what a desktop needs to offer the program:
# a launcher on the PATH, the desktop file, the icon in the hicolor theme and the AppStream
# metadata. `make package` builds a Debian package of the same.
set(book_folder lib/${PROJECT_NAME})
# Installing needs the viewer alone, which the Makefile builds; not every test program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS kitob DESTINATION ${book_folder})
install(DIRECTORY book/File DESTINATION ${book_folder})

# A relative link, so it holds in any prefix; the program follows /proc/self/exe to its folder.
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${book_folder}/kitob \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/kitob\" SYMBOLIC)")

install(FILES packaging/kitob.desktop DESTINATION share/applications)
install(FILES packaging/invalid.example.kitob.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 32 48)
  install(FILES icon/MAINICON-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME kitob.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen reader for a small electronic book")
set(CPACK_PACKAGE_CONTACT "kitob developers <kitob@example.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
# The libraries the program links against become Depends through dpkg-shlibdeps. Beside them:
# the font the window is laid out for (it measures the design's text height).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# The decoders for a book's sound and film: WAV, MP3 and FLAC (good), Ogg Vorbis and Theora
# (base), MP4's AAC and H.264 and the old Windows formats, WMA, WMV and AVI's codecs (libav),
# ASF, the old Windows container (ugly).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-ugly, gstreamer1.0-libav")
include(CPack)
