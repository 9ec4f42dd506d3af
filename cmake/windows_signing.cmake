# The maker's signature (Authenticode, SHA-256, made with Debian's osslsigncode) on the Windows
# ZIP's velmora.exe and velmora-sign.exe, made by cpack once their files are stripped, the last
# change to them, and before they are packed (cmake/sign_windows_programs.cmake). Either a
# certificate and its key, or a PKCS#12 file; a password, of the key or of the PKCS#12 file, only
# from the environment at cpack time (VELMORA_SIGN_PASSWORD), never on a command line. Without
# either nothing is signed and osslsigncode is not needed.
set(VELMORA_SIGN_CERT "" CACHE FILEPATH "Certificate (PEM or DER) that signs the Windows ZIP's programs, with VELMORA_SIGN_KEY")
set(VELMORA_SIGN_KEY "" CACHE FILEPATH "Private key of VELMORA_SIGN_CERT")
set(VELMORA_SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 file holding the certificate and key, in place of VELMORA_SIGN_CERT and VELMORA_SIGN_KEY")
set(VELMORA_SIGN_TIMESTAMP_URL "" CACHE STRING "Address of an RFC 3161 time-stamp server for the signatures; none when empty")

if(NOT VELMORA_SIGN_CERT AND NOT VELMORA_SIGN_KEY AND NOT VELMORA_SIGN_PKCS12)
  return()
endif()
if(VELMORA_SIGN_PKCS12 AND (VELMORA_SIGN_CERT OR VELMORA_SIGN_KEY))
  message(FATAL_ERROR "Sign with VELMORA_SIGN_PKCS12 or with VELMORA_SIGN_CERT and VELMORA_SIGN_KEY, not both")
endif()
if(NOT VELMORA_SIGN_PKCS12 AND NOT (VELMORA_SIGN_CERT AND VELMORA_SIGN_KEY))
  message(FATAL_ERROR "VELMORA_SIGN_CERT and VELMORA_SIGN_KEY go together: give both, or VELMORA_SIGN_PKCS12")
endif()
foreach(file IN ITEMS VELMORA_SIGN_CERT VELMORA_SIGN_KEY VELMORA_SIGN_PKCS12)
  if(${file} AND NOT EXISTS "${${file}}")
    message(FATAL_ERROR "${file}: no file \"${${file}}\"")
  endif()
endforeach()
find_program(VELMORA_OSSLSIGNCODE osslsigncode)
if(NOT VELMORA_OSSLSIGNCODE)
  message(FATAL_ERROR "Signing the Windows programs needs osslsigncode (Debian's package osslsigncode)")
endif()

foreach(setting IN ITEMS CERT KEY PKCS12)
  if(VELMORA_SIGN_${setting})
    get_filename_component(CPACK_VELMORA_SIGN_${setting} "${VELMORA_SIGN_${setting}}" ABSOLUTE)
  endif()
endforeach()
set(CPACK_VELMORA_SIGN_TIMESTAMP_URL "${VELMORA_SIGN_TIMESTAMP_URL}")
set(CPACK_VELMORA_OSSLSIGNCODE "${VELMORA_OSSLSIGNCODE}")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/sign_windows_programs.cmake)
