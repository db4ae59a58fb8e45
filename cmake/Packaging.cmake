# Install rules, desktop integration (desktop entry, hicolor icons, AppStream metadata) and the
# Debian package built by `cpack -G DEB`.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/AppIdentity.cmake)

set(GPA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS gpa-calculator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${GPA_PACKAGING_DIR}/${GPA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GPA_PACKAGING_DIR}/${GPA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page of the command line, compressed as Debian ships manual pages.
set(GPA_MANPAGE ${CMAKE_BINARY_DIR}/man/gpa-calculator.1.gz)
add_custom_command(
  OUTPUT ${GPA_MANPAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND gzip -n -9 -c ${GPA_PACKAGING_DIR}/gpa-calculator.1 > ${GPA_MANPAGE}
  DEPENDS ${GPA_PACKAGING_DIR}/gpa-calculator.1
  COMMENT "Compressing the manual page")
add_custom_target(manpage ALL DEPENDS ${GPA_MANPAGE})
install(FILES ${GPA_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Each icon size is rendered from the drawing made for its size class, so that the small icons keep
# whole-pixel lines instead of being a blurred reduction of the large one.
set(GPA_ICON_LARGE ${GPA_PACKAGING_DIR}/icons/jidian-64.svg)
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icon_outputs)
  foreach(size IN LISTS GPA_ICON_SIZES)
    if(size LESS 64)
      set(drawing ${GPA_PACKAGING_DIR}/icons/jidian-${size}.svg)
    else()
      set(drawing ${GPA_ICON_LARGE})
    endif()
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${GPA_APP_ID}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${drawing}
      DEPENDS ${drawing}
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
    list(APPEND icon_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(desktop_icons ALL DEPENDS ${icon_outputs})
else()
  message(WARNING "rsvg-convert not found (Debian package librsvg2-bin): "
                  "the PNG icons are neither built nor installed")
endif()
install(FILES ${GPA_ICON_LARGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${GPA_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gpa-calculator)
set(CPACK_PACKAGE_VENDOR "绩点计算程序开发组")
set(CPACK_PACKAGE_CONTACT "绩点计算程序开发组 <jidian@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GPA calculator (绩点计算程序)")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop calculator of a student's grade point average (绩点).\n"
    "Fill a sheet of ten courses with their grades and credits, pick courses from\n"
    "the built-in subject catalogue, and get the credit-weighted average of the\n"
    "grade points. The program's texts are in simplified Chinese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The library dependencies are computed by dpkg-shlibdeps; what it cannot see is the Qt platform
# plugins loaded at run time (X11 and Wayland), the fonts that carry the Chinese texts and Qt's own
# translations, and libxlsxwriter, which the command line loads when it writes a workbook.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-wayland, fonts-wqy-microhei, fonts-arphic-uming, fonts-arphic-ukai, qt6-translations-l10n, libxlsxwriter4")
include(CPack)
