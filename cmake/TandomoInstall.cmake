# Install rules and the Debian package. `cmake --install build` puts the
# player under CMAKE_INSTALL_PREFIX (/usr/local by default, or ~/.local for one
# user); `cpack` in a build folder makes tandomo_<version>_<arch>.deb for /usr.
include(GNUInstallDirs)

set(TANDOMO_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
if(TARGET tandomo)
  install(TARGETS tandomo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET tandomo-tool)
  install(TARGETS tandomo-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${TANDOMO_PACKAGING_DIR}/tandomo.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${TANDOMO_PACKAGING_DIR}/io.github.tandomo.Tandomo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${TANDOMO_PACKAGING_DIR}/icons/tandomo.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${TANDOMO_PACKAGING_DIR}/icons/tandomo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
          RENAME tandomo.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tandomo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tandomo")
set(CPACK_PACKAGE_CONTACT "Tandomo developers <tandomo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Compact video player with playlists and subtitles")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
# The dependencies come from the shared libraries the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system plugins of Qt are loaded at run time, not linked (X11's in
# qt6-qpa-plugins, Wayland's in qt6-wayland: without it a Wayland session
# runs the player through XWayland unasked); so are Qt's own translations of
# its dialogs and buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, qt6-translations-l10n")
# Mesa's drivers are loaded at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, fonts-liberation, yt-dlp")
set(CPACK_STRIP_FILES ON)
include(CPack)
