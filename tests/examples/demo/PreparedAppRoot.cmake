# A host's app root made by hand and with kivo-config runs; one sealed with another key fails
# with the SDK's reason and a non-zero status.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/good/Bundle ${WORK_DIR}/wrong-key/Bundle)

function(write_info_plist root key)
  file(WRITE ${root}/Bundle/Info.plist "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
  <key>KivoAppKey</key>
  <string>${key}</string>
</dict>
</plist>
")
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(status "${status}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

foreach(root good wrong-key)
  write_info_plist(${WORK_DIR}/${root} "host-app-key")
endforeach()
run(${KIVO_CONFIG} encrypt --app-key host-app-key --in ${CONFIG_JSON} --out ${WORK_DIR}/good/Bundle/ios-kivo-key.txt)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kivo-config encrypt exited with ${status}: ${err}")
endif()
run(${KIVO_CONFIG} encrypt --app-key another-key --in ${CONFIG_JSON} --out ${WORK_DIR}/wrong-key/Bundle/ios-kivo-key.txt)

run(${DEMO} --app-root ${WORK_DIR}/good)
if(NOT status EQUAL 0 OR NOT out MATCHES "\\(prepared: its Info.plist and ios-kivo-key.txt\\)" OR NOT out MATCHES "Done")
  message(FATAL_ERROR "kivo-demo --app-root exited with ${status}\n${out}\n${err}")
endif()

run(${DEMO} --app-root ${WORK_DIR}/wrong-key)
if(NOT status EQUAL 1 OR NOT err MATCHES "kivo-demo: failed: --app-root: Failed to decrypt ios-kivo-key.txt")
  message(FATAL_ERROR "kivo-demo with a wrongly sealed file: status ${status}\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
