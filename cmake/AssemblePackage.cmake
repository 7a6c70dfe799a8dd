# Lays out the installation package as Update expects to find it: Update in
# PACKAGE and, beside it, the folder Nolu with the program and every file and
# folder it needs. Run by the build (NoluPackage.cmake) with
#   -DBIN=<program folder> -DHELP=<help folder> -DSAMPLES=<sample folder>
#   -DPACKAGE=<package folder> [-DOBJCOPY=<objcopy>]
# The programs and plug-ins go without their debugging information (a
# thirtieth of the size) when objcopy is there. A missing piece stops the
# build: a package without it would install a program that cannot start or
# an update that fails.

foreach(variable BIN HELP SAMPLES PACKAGE)
  if(NOT ${variable})
    message(FATAL_ERROR "AssemblePackage: ${variable} is not set")
  endif()
endforeach()

set(program_binaries nolu SaveJPG.so vizi.spi)
set(program_data default.kem template.knw default.kem.COPYING default.kem.GPL-2)

function(copy_binary source folder)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "AssemblePackage: ${source} is missing")
  endif()
  get_filename_component(name ${source} NAME)
  if(OBJCOPY)
    execute_process(COMMAND ${OBJCOPY} --strip-debug ${source} ${folder}/${name} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "AssemblePackage: ${OBJCOPY} could not copy ${source}")
    endif()
  else()
    file(COPY ${source} DESTINATION ${folder})
  endif()
endfunction()

file(REMOVE_RECURSE ${PACKAGE})
file(MAKE_DIRECTORY ${PACKAGE}/Nolu)
copy_binary(${BIN}/Update ${PACKAGE})
foreach(name ${program_binaries})
  copy_binary(${BIN}/${name} ${PACKAGE}/Nolu)
endforeach()
foreach(name ${program_data})
  if(NOT EXISTS ${BIN}/${name})
    message(FATAL_ERROR "AssemblePackage: ${BIN}/${name} is missing")
  endif()
  file(COPY ${BIN}/${name} DESTINATION ${PACKAGE}/Nolu)
endforeach()
# The folders keep their own names: help and サンプル.
file(COPY ${HELP} ${SAMPLES} DESTINATION ${PACKAGE}/Nolu)
