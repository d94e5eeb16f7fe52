# Runs the demo as scripts/demo does and checks that every part of the road showed up, and that
# the pictures of the view formats are PNG files in OUT.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${DEMO} --report-memory --out ${OUT} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kivo-demo exited with ${status}\n${out}\n${err}")
endif()
foreach(expected
    "Start-up completed with no error"
    "10\\. AdMob +start"
    "DTExchange +setGDPRConsent 1; setCCPAString 1YNN"
    "App info from the backend: 8 ad units, fee rate 0\\.3"
    "Ad networks ready: yes"
    "onAdLoadFail +noFill"
    "onShown .*onAdImpression .*plugin event .*\"value\":\"1\\.05\".*onAdClicked .*onDismiss "
    "onEarnedReward +5 gems"
    "onAdLoadFail +networkError.*Banner on screen [^\n]*the view retrying by itself after its failed load"
    "Its page opened over the app, and the user closed it"
    "Native view on screen with its impression and paid event"
    "Line banner on screen with its impression and paid event"
    "onShown +lightPopup demo-light-popup.*onAdClicked +lightPopup.*onDismiss +lightPopup.*The popup closed itself"
    "Waiting for the refresh.*onAdLoadSuccess banner demo-banner.*Banner removed"
    "They agree: the backend received exactly the ad events"
    "memory before start-up: VmHWM [0-9]+ kB, VmRSS [0-9]+ kB"
    "memory after start-up: VmHWM [0-9]+ kB, VmRSS [0-9]+ kB"
    "memory with every format placed: VmHWM [0-9]+ kB, VmRSS [0-9]+ kB"
    "crash markers in this launch: on"
    "marker_checkpoint +1"
    "Vungle:preparing"
    "Done: every step worked")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "kivo-demo output lacks \"${expected}\":\n${out}\n${err}")
  endif()
endforeach()
foreach(picture banner mrec native line-banner light-popup)
  file(READ ${OUT}/${picture}.png signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT out MATCHES "${OUT}/${picture}\\.png")
    message(FATAL_ERROR "kivo-demo wrote no picture ${OUT}/${picture}.png:\n${out}")
  endif()
endforeach()
