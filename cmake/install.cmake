# The installed tree and the Debian package made from it.
#
#   bin/tavo-and-mip
#   share/tavo-and-mip/assets/...        pictures, sounds, the opening video
#   share/applications/, share/metainfo/, share/icons/hicolor/
#   share/doc/tavo-and-mip/               README, credits, licences
#
# The app finds its assets at ../share/tavo-and-mip/assets beside its binary,
# so these folders are fixed rather than taken from GNUInstallDirs: the tree
# works from whatever prefix it is installed to or moved to.

set(TAM_APP_ID "com.morvane.games.google.TavoAndMip")
set(TAM_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(TAM_ICON_SIZES 48 64 128 256)

# The icon's PNG sizes, rendered from its one drawing.
find_program(TAM_RSVG_CONVERT rsvg-convert REQUIRED)
set(tam_icon_svg "${TAM_PACKAGING_DIR}/icon.svg")
set(tam_icon_pngs)
foreach(size IN LISTS TAM_ICON_SIZES)
  set(png "${CMAKE_BINARY_DIR}/icons/${size}x${size}/${TAM_APP_ID}.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}"
    COMMAND "${TAM_RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${tam_icon_svg}"
    DEPENDS "${tam_icon_svg}"
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND tam_icon_pngs "${png}")
  install(FILES "${png}" DESTINATION "share/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(icons ALL DEPENDS ${tam_icon_pngs})

install(TARGETS tavo-and-mip RUNTIME DESTINATION bin)
# The splash's video decoder runs as a helper program of the app's own.
install(TARGETS videoplay RUNTIME DESTINATION libexec/tavo-and-mip)

# Everything the build wrote for the app, less its bookkeeping: the cut lists
# and stamps (dot files) and the picture list that only the build reads.
install(DIRECTORY "${TAM_ASSET_DIR}/" DESTINATION "share/tavo-and-mip/assets"
        PATTERN ".*" EXCLUDE
        PATTERN "pictures.tsv" EXCLUDE)

install(FILES "${TAM_PACKAGING_DIR}/${TAM_APP_ID}.desktop" DESTINATION "share/applications")
install(FILES "${TAM_PACKAGING_DIR}/${TAM_APP_ID}.metainfo.xml" DESTINATION "share/metainfo")
install(FILES "${tam_icon_svg}" DESTINATION "share/icons/hicolor/scalable/apps" RENAME "${TAM_APP_ID}.svg")

# The shipped sounds include GPL-2 recordings and sound-font samples, so the
# licence texts and the copyright notes of the packages they come from travel
# with the tree, also where it is not installed on Debian.
set(tam_doc "share/doc/tavo-and-mip")
install(FILES "${CMAKE_SOURCE_DIR}/README.md" "${CMAKE_SOURCE_DIR}/CREDITS.md" "${TAM_PACKAGING_DIR}/copyright"
        DESTINATION "${tam_doc}")
install(FILES /usr/share/common-licenses/GPL-2 /usr/share/common-licenses/Apache-2.0
        DESTINATION "${tam_doc}/licences")
foreach(source IN ITEMS tuxpaint-stamps-default tuxpaint-data fluid-soundfont-gm fluid-soundfont-gs)
  install(FILES "/usr/share/doc/${source}/copyright" DESTINATION "${tam_doc}/licences" RENAME "${source}.copyright")
endforeach()

# cpack --config build/<preset>/CPackConfig.cmake -G DEB
set(CPACK_PACKAGE_NAME "tavo-and-mip")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Morvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-and-word app for young children")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tavo and Mip developers")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Debian's long description: lines of under 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tavo and Mip has twelve illustrated scenes in a cut-paper picture-book\n"
       "look, for children from about two years old. The child drags each piece\n"
       "into its place and hears its name, in English or in Swedish.")
# The linked libraries come from dpkg-shlibdeps. Added here is what the app
# opens at run time without linking it: its typeface, the OpenGL and EGL
# loaders that SDL opens for its accelerated renderer, libcurl, opened on
# the first request, and SDL_image, SDL_ttf and fontconfig, opened on first
# use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-sil-andika, libgl1, libegl1, libcurl4, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libfontconfig1")
include(CPack)
