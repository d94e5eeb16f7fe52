# Runs the Objective-C demo host as scripts/demo --objc does and checks that it worked: the delegate
# calls of each format family in the order a host sees them, the backend's agreement, and the
# pictures of its views as PNG files in OUT.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${DEMO} --out ${OUT} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kivo-objc-demo exited with ${status}\n${out}\n${err}")
endif()
foreach(expected
    "Start-up completed with no error"
    "interstitialAdDidFailToLoad:error: +com\\.kivo\\.objcbridge 204, No fill.*interstitialAdDidLoad:adInfo: .*interstitialAdDidShow:adInfo: .*interstitialAdDidRecordImpression:adInfo: .*interstitialAdDidClick:adInfo: .*interstitialAdDidDismiss:adInfo: "
    "rewardedAdDidLoad:adInfo: .*rewardedAdDidShow:adInfo: .*rewardedAdDidRecordImpression:adInfo: .*rewardedAdDidEarnReward:adInfo:rewardedItem: 5 gems.*rewardedAdDidClick:adInfo: .*rewardedAdDidDismiss:adInfo: "
    "bannerView:didFailWithError: com\\.kivo\\.objcbridge\\.banner -1, Network error.*bannerViewDidLoad:adInfo: banner demo-banner.*bannerViewDidRecordImpression:adInfo: .*bannerViewDidClick:adInfo: .*Waiting for the refresh.*bannerViewDidLoad:adInfo: .*Banner removed"
    "nativeViewDidLoad:adInfo: native demo-native.*nativeViewDidRecordImpression:adInfo: .*nativeViewDidClick:adInfo: .*Native view removed"
    "lightPopupAdLoaderDidLoad:ad:adInfo: native demo-light-popup.*lightPopupAdDidShow:adInfo: .*lightPopupAdLoaderDidRecordImpression:adInfo: .*lightPopupAdLoaderDidClick:adInfo: .*lightPopupAdDidDismiss:adInfo: .*The popup closed itself"
    "Every callback came on the main thread"
    "They agree: the backend received exactly the ad events"
    "Done: every step worked")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "kivo-objc-demo output lacks \"${expected}\":\n${out}\n${err}")
  endif()
endforeach()
foreach(picture banner native light-popup)
  file(READ ${OUT}/${picture}.png signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT out MATCHES "${OUT}/${picture}\\.png")
    message(FATAL_ERROR "kivo-objc-demo wrote no picture ${OUT}/${picture}.png:\n${out}")
  endif()
endforeach()
