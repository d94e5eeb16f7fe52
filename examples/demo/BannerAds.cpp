#include "examples/demo/BannerAds.h"

#include <memory>
#include <string>

#include "Kivo/Formats/Banner/KivoAdBannerView.h"
#include "Platform/UI/Views/LayoutConstraint.h"
#include "examples/demo/AdListening.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/ViewAdSteps.h"

namespace demo {
namespace {

struct Placement {
  const char* name;
  const char* unitId;
  kivo::KivoAdBannerSize size;
  const char* sizeName;
  const char* picture;
  bool atTheBottom;  // else in the middle of the screen
  bool refreshes;    // its unit has a short refresh interval
};

constexpr Placement kBanner{"Banner", "demo-banner", kivo::KivoAdBannerSize::banner, "banner", "banner", true, true};
constexpr Placement kMrec{"MREC", "demo-mrec", kivo::KivoAdBannerSize::MREC, "MREC", "mrec", false, false};

// Added with no size and placed by constraints, as hosts do: the next layout pass gives it its frame.
void place(platform::ui::View& view, const Placement& placement, const FormatStage& stage) {
  auto root = stage.rootController()->view();
  view.setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(view.shared_from_this());
  platform::ui::LayoutConstraint::activate({
      view.centerXAnchor().constraintEqualTo(root->centerXAnchor()),
      placement.atTheBottom ? view.bottomAnchor().constraintEqualTo(root->safeAreaLayoutGuide()->bottomAnchor())
                            : view.centerYAnchor().constraintEqualTo(root->centerYAnchor()),
  });
}

platform::Result<void> runPlacement(DemoHost& host, FormatStage& stage, const Placement& placement) {
  const std::string name = placement.name;
  output::step(name + ": KivoAdBannerView::make({\"" + placement.unitId + "\"}, " + placement.sizeName +
               ", autoLoad), its listener set, registerPlugin(demo plugin), placed " +
               (placement.atTheBottom ? "at the bottom of the screen" : "in the middle of the screen"));
  std::shared_ptr<kivo::KivoAdBannerView> view;
  auto shown = ViewAdSteps::placeAndShow(host, stage, name, [&] {
    view = kivo::KivoAdBannerView::make(kivo::KivoAdUnit{placement.unitId, std::nullopt}, placement.size, true);
    view->setRootViewController(stage.rootController());
    listen(view->listener(), stage.log());
    view->registerPlugin(stage.plugin());
    place(*view, placement, stage);
  });
  if (!shown) return shown;
  if (auto written = stage.writePicture(*view, placement.picture); !written) return written.error();
  if (auto tapped = ViewAdSteps::tap(host, stage, *view, name); !tapped) return tapped;
  if (placement.refreshes) {
    if (auto refreshed = ViewAdSteps::awaitRefresh(host, stage, name); !refreshed) return refreshed;
  }
  ViewAdSteps::remove(*view, name);
  return {};
}

}  // namespace

platform::Result<void> BannerAds::run(DemoHost& host, FormatStage& stage) {
  if (auto ran = runPlacement(host, stage, kBanner); !ran) return ran;
  return runPlacement(host, stage, kMrec);
}

}  // namespace demo
