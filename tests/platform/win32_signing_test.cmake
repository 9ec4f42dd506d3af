# The Windows ZIP signed as the signing option makes cpack sign it (cmake/windows_signing.cmake),
# with a test CA made here: with a certificate and key, and with a PKCS#12 file whose password
# comes from the environment; each program then verifies against that CA with osslsigncode, by
# SHA-256. A wrong password fails the pack; without the option the ZIP packs as before, unsigned,
# with no osslsigncode on the path. The signed files stay in WORK/signed/ for the runs under Wine.
# Takes CPACK, OPENSSL, OSSLSIGNCODE, BUILD_DIR, SOURCE_DIR, VERSION and WORK (a folder it may empty).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/ca)
set(ca ${WORK}/ca)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " shown)
    message(FATAL_ERROR "${shown} failed:\n${output}")
  endif()
endfunction()

# A CA, and a maker's code-signing certificate it issues.
file(WRITE ${ca}/maker.ext "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n")
run(${OPENSSL} req -x509 -newkey rsa:2048 -nodes -keyout ${ca}/ca.key -out ${ca}/ca.pem -days 2 -subj "/CN=Velmora Test CA"
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign")
run(${OPENSSL} req -newkey rsa:2048 -nodes -keyout ${ca}/maker.key -out ${ca}/maker.csr -subj "/CN=Velmora Test Maker")
run(${OPENSSL} x509 -req -in ${ca}/maker.csr -CA ${ca}/ca.pem -CAkey ${ca}/ca.key -CAcreateserial -days 1
    -extfile ${ca}/maker.ext -out ${ca}/maker.pem)
set(password "p12 pass, not on any command line")
run(${CMAKE_COMMAND} -E env "P12_PASSWORD=${password}" ${OPENSSL} pkcs12 -export -in ${ca}/maker.pem -inkey ${ca}/maker.key
    -out ${ca}/maker.p12 -passout env:P12_PASSWORD)

set(signing -D CPACK_VELMORA_OSSLSIGNCODE=${OSSLSIGNCODE} -D CPACK_PRE_BUILD_SCRIPTS=${SOURCE_DIR}/cmake/sign_windows_programs.cmake)
set(zipName velmora-${VERSION}-win32.zip)

# Packs into WORK/name with the cpack arguments given (an env prefix first), unpacked in WORK/name/unpacked.
function(pack name)
  cmake_parse_arguments(PACK "" "" "ENV;CPACK_ARGS" ${ARGN})
  set(folder ${WORK}/${name})
  file(MAKE_DIRECTORY ${folder}/unpacked)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${PACK_ENV} ${CPACK} -G ZIP --config ${BUILD_DIR}/CPackConfig.cmake
                          -B ${folder} ${PACK_CPACK_ARGS}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(packResult ${result} PARENT_SCOPE)
  set(packOutput "${output}" PARENT_SCOPE)
  if(result EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${folder}/${zipName} WORKING_DIRECTORY ${folder}/unpacked)
  endif()
endfunction()

function(expect_signed name)
  if(NOT packResult EQUAL 0)
    message(FATAL_ERROR "cpack (${name}) failed:\n${packOutput}")
  endif()
  foreach(program velmora.exe velmora-sign.exe)
    execute_process(COMMAND ${OSSLSIGNCODE} verify -CAfile ${ca}/ca.pem -in ${WORK}/${name}/unpacked/${program}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR NOT output MATCHES "Signature verification: ok" OR NOT output MATCHES "digest algorithm *: SHA256")
      message(FATAL_ERROR "${name}: ${program} does not verify against the test CA by SHA-256:\n${output}")
    endif()
  endforeach()
endfunction()

pack(cert CPACK_ARGS ${signing} -D CPACK_VELMORA_SIGN_CERT=${ca}/maker.pem -D CPACK_VELMORA_SIGN_KEY=${ca}/maker.key)
expect_signed(cert)

pack(pkcs12 ENV "VELMORA_SIGN_PASSWORD=${password}" CPACK_ARGS ${signing} -D CPACK_VELMORA_SIGN_PKCS12=${ca}/maker.p12)
expect_signed(pkcs12)

pack(wrong-password ENV "VELMORA_SIGN_PASSWORD=not it" CPACK_ARGS ${signing} -D CPACK_VELMORA_SIGN_PKCS12=${ca}/maker.p12)
if(packResult EQUAL 0 OR NOT packOutput MATCHES "osslsigncode could not sign")
  message(FATAL_ERROR "A wrong password must fail the pack, naming the step:\n${packOutput}")
endif()
string(FIND "${packOutput}" "${password}" shownPassword)
if(NOT shownPassword EQUAL -1)
  message(FATAL_ERROR "cpack showed the password:\n${packOutput}")
endif()

# Without the option: nothing asks for osslsigncode, and the files carry no signature.
file(MAKE_DIRECTORY ${WORK}/empty-path)
pack(unsigned ENV "PATH=${WORK}/empty-path")
if(NOT packResult EQUAL 0)
  message(FATAL_ERROR "cpack without the option failed with no osslsigncode on the path:\n${packOutput}")
endif()
foreach(program velmora.exe velmora-sign.exe)
  execute_process(COMMAND ${OSSLSIGNCODE} verify -CAfile ${ca}/ca.pem -in ${WORK}/unsigned/unpacked/${program}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    message(FATAL_ERROR "Without the option ${program} is signed:\n${output}")
  endif()
endforeach()

file(COPY ${WORK}/cert/unpacked/ DESTINATION ${WORK}/signed)
