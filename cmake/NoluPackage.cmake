# The installation package in build/package: Update and the folder Nolu
# beside it, so that "cd build/package && ./Update" installs and updates
# nolu. The program folder build/bin stays as it is; the package is made
# from it, the help pages and the generated samples.
# (AssemblePackage.cmake says what goes in.)
set(NOLU_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(nolu_package_stamp ${CMAKE_BINARY_DIR}/package.stamp)
file(GLOB nolu_help_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/help/*)
add_custom_command(
  OUTPUT ${nolu_package_stamp}
  COMMAND ${CMAKE_COMMAND} -DBIN=${NOLU_BIN_DIR} -DHELP=${CMAKE_SOURCE_DIR}/data/help
          -DSAMPLES=${NOLU_GENERATED_SAMPLES} -DPACKAGE=${NOLU_PACKAGE_DIR} -DOBJCOPY=${CMAKE_OBJCOPY}
          -P ${CMAKE_SOURCE_DIR}/cmake/AssemblePackage.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${nolu_package_stamp}
  DEPENDS nolu Update SaveJPG vizi ${CMAKE_SOURCE_DIR}/cmake/AssemblePackage.cmake ${nolu_help_files}
          ${NOLU_BIN_DIR}/default.kem ${NOLU_BIN_DIR}/template.knw ${NOLU_SAMPLES_STAMP}
  BYPRODUCTS ${NOLU_PACKAGE_DIR}
  COMMENT "Laying out the installation package in ${NOLU_PACKAGE_DIR}"
  VERBATIM)
add_custom_target(nolu_package ALL DEPENDS ${nolu_package_stamp})
add_dependencies(nolu_package nolu_paper_data nolu_samples nolu_help_page)
