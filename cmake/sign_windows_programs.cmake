# Run by cpack (CPACK_PRE_BUILD_SCRIPTS, set by cmake/windows_signing.cmake) once the ZIP's files
# are in place and stripped: signs each program among them where it lies, so the ZIP packs the
# signed files.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.exe")
if(NOT programs)
  message(FATAL_ERROR "No program to sign in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()

if(CPACK_VELMORA_SIGN_PKCS12)
  set(credentials -pkcs12 "${CPACK_VELMORA_SIGN_PKCS12}")
else()
  set(credentials -certs "${CPACK_VELMORA_SIGN_CERT}" -key "${CPACK_VELMORA_SIGN_KEY}")
endif()
set(timeStamp "")
if(CPACK_VELMORA_SIGN_TIMESTAMP_URL)
  set(timeStamp -ts "${CPACK_VELMORA_SIGN_TIMESTAMP_URL}")
endif()

foreach(program IN LISTS programs)
  set(signed "${program}.signed")
  file(REMOVE "${signed}")
  set(command "${CPACK_VELMORA_OSSLSIGNCODE}" sign ${credentials} -h sha256 ${timeStamp} -in "${program}" -out "${signed}")
  if(DEFINED ENV{VELMORA_SIGN_PASSWORD})
    # The password reaches osslsigncode through a pipe from the environment, on no command line.
    set(command sh -c "printf '%s' \"$VELMORA_SIGN_PASSWORD\" | \"$@\"" sh ${command} -readpass /dev/stdin)
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT EXISTS "${signed}")
    file(REMOVE "${signed}")
    message(FATAL_ERROR "osslsigncode could not sign ${program}:\n${output}")
  endif()
  file(RENAME "${signed}" "${program}")
endforeach()
