# The maker's site: built from site/ into ${TAM_ASSET_DIR}/site/, which is
# both what is put on the web server and the copy the app shows when it has
# no site address.
set(TAM_SITE_BASE "https://tavoandmip.example" CACHE STRING "The address the built site is served from")
find_program(TAM_RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

file(GLOB_RECURSE tam_site_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/site/src/*" "${CMAKE_SOURCE_DIR}/site/art/*")
set(tam_site_stamp "${TAM_ASSET_DIR}/site/.built")
add_custom_command(
  OUTPUT "${tam_site_stamp}"
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/site/build_site.py" --src "${CMAKE_SOURCE_DIR}/site"
          --out "${TAM_ASSET_DIR}/site" --base "${TAM_SITE_BASE}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${tam_site_stamp}"
  DEPENDS ${tam_site_sources} "${CMAKE_SOURCE_DIR}/site/build_site.py"
  COMMENT "Building the site"
  VERBATIM)
add_custom_target(site ALL DEPENDS "${tam_site_stamp}")
