# Desktop integration on Linux: the menu entry, the icon and the AppStream metadata, where a
# desktop looks for them under the install prefix.
set(KELMORA_APP_ID org.example.Kelmora)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kelmora.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${KELMORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kelmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/132.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME kelmora.svg)
# The same icon as PNG at the sizes menus and docks ask for, made from the SVG at build time;
# a build without rsvg-convert (librsvg2-bin) installs the SVG alone.
find_program(KELMORA_RSVG_CONVERT rsvg-convert)
if(KELMORA_RSVG_CONVERT)
  set(icon_pngs)
  foreach(px 16 22 24 32 48 64 128 256)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${px}x${px}/kelmora.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${px}x${px}
      COMMAND ${KELMORA_RSVG_CONVERT} -w ${px} -h ${px} -o ${png} ${CMAKE_CURRENT_LIST_DIR}/icons/132.svg
      DEPENDS ${CMAKE_CURRENT_LIST_DIR}/icons/132.svg VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps)
  endforeach()
  add_custom_target(kelmora_icons ALL DEPENDS ${icon_pngs})
else()
  message(STATUS "rsvg-convert not found: the PNG icons are left out")
endif()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${KELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages, section 6 as for every game, with the version filled in.
foreach(page kelmora kelmora-brain)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/man/${page}.6.in ${CMAKE_CURRENT_BINARY_DIR}/${page}.6 @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${page}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  # The same pages in Russian, the language the game speaks.
  configure_file(${CMAKE_CURRENT_LIST_DIR}/man/ru/${page}.6.in ${CMAKE_CURRENT_BINARY_DIR}/ru/${page}.6 @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ru/${page}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man6)
endforeach()
# The engine's other name has the same page.
file(CREATE_LINK kelmora-brain.6 ${CMAKE_CURRENT_BINARY_DIR}/pbrain-kelmora.6 SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/pbrain-kelmora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
file(CREATE_LINK kelmora-brain.6 ${CMAKE_CURRENT_BINARY_DIR}/ru/pbrain-kelmora.6 SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ru/pbrain-kelmora.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man6)
