# Pictures: every sheet art/<folder>/<name>.svg is cut into
# ${TAM_ASSET_DIR}/<folder>/, one command a sheet so Ninja spreads them over
# the cores and redoes only the sheets that changed. art/paper.svg holds the
# shared filters and is no sheet itself.
set(TAM_ART_DIR "${CMAKE_SOURCE_DIR}/art")
set(TAM_PAPER "${TAM_ART_DIR}/paper.svg")

file(GLOB_RECURSE tam_sheets CONFIGURE_DEPENDS "${TAM_ART_DIR}/*.svg")
list(REMOVE_ITEM tam_sheets "${TAM_PAPER}")
list(SORT tam_sheets)

set(tam_picture_stamps)
foreach(sheet IN LISTS tam_sheets)
  file(RELATIVE_PATH rel "${TAM_ART_DIR}" "${sheet}")
  get_filename_component(folder "${rel}" DIRECTORY)
  # The stamp lists the files the sheet wrote. It lives beside them, so
  # deleting the asset folder redoes everything, and a picture that leaves
  # its sheet is removed whichever preset cut it.
  set(stamp "${TAM_ASSET_DIR}/.cut/${rel}.list")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND artcut cut "${sheet}" --paper "${TAM_PAPER}" --out "${TAM_ASSET_DIR}/${folder}" --stamp "${stamp}"
    DEPENDS "${sheet}" "${TAM_PAPER}" artcut
    COMMENT "Cutting art/${rel}"
    VERBATIM)
  list(APPEND tam_picture_stamps "${stamp}")
endforeach()

# One quick pass over all sheets: ids unique within each output folder, and
# the list of pictures with their sizes, rebuilt whole so none lingers.
set(tam_manifest "${TAM_ASSET_DIR}/pictures.tsv")
add_custom_command(
  OUTPUT "${tam_manifest}"
  COMMAND artcut index --art "${TAM_ART_DIR}" --manifest "${tam_manifest}" ${tam_sheets}
  DEPENDS ${tam_sheets} artcut
  COMMENT "Checking picture ids and listing pictures"
  VERBATIM)

# After the cuts: a sheet that is gone takes its pictures with it.
set(tam_prune_stamp "${CMAKE_BINARY_DIR}/pictures-pruned.stamp")
add_custom_command(
  OUTPUT "${tam_prune_stamp}"
  COMMAND artcut prune --art "${TAM_ART_DIR}" --assets "${TAM_ASSET_DIR}" ${tam_sheets}
  COMMAND "${CMAKE_COMMAND}" -E touch "${tam_prune_stamp}"
  DEPENDS ${tam_picture_stamps} artcut
  COMMENT "Removing pictures of sheets that are gone"
  VERBATIM)

add_custom_target(assets ALL DEPENDS ${tam_picture_stamps} "${tam_manifest}" "${tam_prune_stamp}")
