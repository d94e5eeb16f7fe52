#import "examples/objc-demo/ObjCHostStartUp.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#import "KivoObjCBridge/KivoObjCAds.h"
#import "examples/objc-demo/ObjCDescription.h"

namespace demo::ObjCHostStartUp {

HostStartUp::Start start() {
  return [](HostStartUp::Completed completed) {
    @autoreleasepool {
      KivoObjCAds* ads = KivoObjCAds.shared;
      ads.logLevel = KivoObjCLogLevelDebug;
      ads.hasUserConsent = [NSNumber numberWithBool:HostStartUp::kHasUserConsent ? YES : NO];
      ads.doNotSell = [NSNumber numberWithBool:HostStartUp::kDoNotSell ? YES : NO];
      ads.ccpaString = [NSString stringWithUTF8String:HostStartUp::kCcpaString];
      // The block's copy keeps only a pointer: the completion lives on the heap until it ran.
      auto* pending = new HostStartUp::Completed(std::move(completed));
      [ads initializeWithCompletion:^(NSError* error) {
        std::unique_ptr<HostStartUp::Completed> once(pending);
        (*once)(error != nil ? std::optional<std::string>(ObjCDescription::of(error)) : std::nullopt);
      }];
    }
  };
}

}  // namespace demo::ObjCHostStartUp
