# Builds every sound into ${TAM_ASSET_DIR}, under the paths the routing tables
# name. Spoken words are copied as recorded; effects and music are made from
# the recipes in audio/effects.tsv, one custom command per file, so Ninja runs
# them in parallel and redoes only what changed.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(TAM_SOX sox REQUIRED)
find_program(TAM_FFMPEG ffmpeg REQUIRED)
find_program(TAM_ABC2MIDI abc2midi REQUIRED)
find_program(TAM_FLUIDSYNTH fluidsynth REQUIRED)

set(tam_audio_dir "${CMAKE_SOURCE_DIR}/audio")
set(tam_render "${CMAKE_SOURCE_DIR}/tools/sound/render.py")
set(tam_recipe_dir "${CMAKE_BINARY_DIR}/sound_recipes")
set(tam_sound_outputs)

# Recorded words: the clips tree already has the app's layout.
file(GLOB_RECURSE tam_clips CONFIGURE_DEPENDS RELATIVE "${tam_audio_dir}/voice/clips"
     "${tam_audio_dir}/voice/clips/*.mp3")
# One step copies them all (a process per clip costs more than the copying);
# copy_if_different leaves the unchanged ones alone.
set(tam_clip_sources)
set(tam_clip_outputs)
foreach(clip IN LISTS tam_clips)
  list(APPEND tam_clip_sources "${tam_audio_dir}/voice/clips/${clip}")
  list(APPEND tam_clip_outputs "${TAM_ASSET_DIR}/${clip}")
endforeach()
add_custom_command(OUTPUT ${tam_clip_outputs}
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${tam_audio_dir}/voice/clips" "${TAM_ASSET_DIR}"
  DEPENDS ${tam_clip_sources}
  COMMENT "Copying the recorded words" VERBATIM)
list(APPEND tam_sound_outputs ${tam_clip_outputs})

# Where a recipe's source lives, so a changed recording or tune redoes its file.
function(tam_recipe_inputs kind source result)
  set(inputs)
  if(kind STREQUAL "rec")
    string(REPLACE ":" ";" parts "${source}")
    list(GET parts 0 pkg)
    list(GET parts 1 rel)
    if(pkg STREQUAL "tux")
      set(inputs "/usr/share/tuxpaint/stamps/${rel}")
    elseif(pkg STREQUAL "tuxdata")
      set(inputs "/usr/share/tuxpaint/sounds/${rel}")
    endif()
  elseif(kind STREQUAL "gm" OR kind STREQUAL "music")
    set(inputs "/usr/share/sounds/sf2/FluidR3_GM.sf2")
  elseif(kind STREQUAL "gs")
    set(inputs "/usr/share/sounds/sf2/FluidR3_GS.sf2")
  endif()
  if(kind STREQUAL "music")
    list(APPEND inputs "${tam_audio_dir}/${source}")
  endif()
  set(${result} "${inputs}" PARENT_SCOPE)
endfunction()

# Each row goes to a small file of its own; file(CONFIGURE) leaves an unchanged
# row's file untouched, so only edited rows are made again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${tam_audio_dir}/effects.tsv")
file(STRINGS "${tam_audio_dir}/effects.tsv" tam_rows)
foreach(row IN LISTS tam_rows)
  if(row MATCHES "^#" OR row MATCHES "^file\t" OR row STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" fields "${row}")
  list(GET fields 0 file)
  list(GET fields 1 kind)
  list(GET fields 3 source)
  string(REPLACE "/" "_" recipe_name "${file}")
  set(recipe "${tam_recipe_dir}/${recipe_name}.tsv")
  file(CONFIGURE OUTPUT "${recipe}" CONTENT "${row}\n" @ONLY)
  tam_recipe_inputs("${kind}" "${source}" inputs)
  set(out "${TAM_ASSET_DIR}/${file}")
  add_custom_command(OUTPUT "${out}"
    COMMAND Python3::Interpreter "${tam_render}" --root "${tam_audio_dir}" "${recipe}" "${out}"
    DEPENDS "${recipe}" "${tam_render}" ${inputs}
    COMMENT "Sound ${file}" VERBATIM)
  list(APPEND tam_sound_outputs "${out}")
endforeach()

add_custom_target(sounds ALL DEPENDS ${tam_sound_outputs})
