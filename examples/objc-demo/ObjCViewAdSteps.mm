#import "examples/objc-demo/ObjCViewAdSteps.h"

#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "examples/demo/ViewAdSteps.h"
#import "examples/objc-demo/ObjCPaidEvents.h"

namespace demo::ObjCViewAdSteps {

platform::Result<void> placeShowAndDraw(DemoHost& host, FormatStage& stage, const std::string& name,
                                        platform::Task place, const std::function<UIView*()>& placed,
                                        std::string_view picture) {
  if (auto shown = ViewAdSteps::placeAndShow(host, stage, name, std::move(place), false); !shown) return shown;
  ObjCPaidEvents::explain();
  // The toolkit's renderer draws the view behind the face.
  if (auto written = stage.writePicture(*kivo::objc::cxxViewOf(placed()), picture); !written) return written.error();
  return {};
}

}  // namespace demo::ObjCViewAdSteps
