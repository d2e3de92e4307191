# The opening video, rendered from the children's sheets by art/misc/navSplash.
# Two render jobs, so the step stays quick on a small machine.
set(tam_splash_dir "${CMAKE_SOURCE_DIR}/art/misc/navSplash")
set(tam_splash "${TAM_ASSET_DIR}/misc/navSplash/splash.mp4")
add_custom_command(
  OUTPUT "${tam_splash}"
  COMMAND sh "${tam_splash_dir}/make_splash.sh" "${tam_splash}" 2
  DEPENDS
    "${tam_splash_dir}/make_splash.sh"
    "${tam_splash_dir}/frames.awk"
    "${tam_splash_dir}/stage.svg.in"
    "${CMAKE_SOURCE_DIR}/art/zImages/girl.svg"
    "${CMAKE_SOURCE_DIR}/art/zImages/boy.svg"
    "${CMAKE_SOURCE_DIR}/art/paper.svg"
  COMMENT "Rendering the opening video"
  VERBATIM)
add_custom_target(splash ALL DEPENDS "${tam_splash}")
if(TARGET assets)
  add_dependencies(assets splash)
endif()
