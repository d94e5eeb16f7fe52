/*
 * Builds the stage the ad formats share and acts on it as a user would: drawing views to files,
 * tapping them and closing ad screens. make() needs the SDK to know its app key already, because
 * the revenue plugin is built from it. The picture folder is made only when the first picture is
 * written, so a run that draws nothing leaves none behind.
 */
#include "examples/demo/FormatStage.h"

#include "Kivo/Core/Internal/KivoKeyManager.h"
#include "Platform/AdServing/Screen/AdScreenController.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UI/Render/ViewRenderer.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/WorkDirectory.h"

namespace demo {
namespace {

// Pixels per point, as on a phone's screen.
constexpr double kPictureScale = 2;

platform::Result<std::filesystem::path> makePictureFolder(const std::optional<std::filesystem::path>& wanted) {
  if (!wanted) {
    auto fresh = WorkDirectory::make("kivo-demo-pictures");
    if (!fresh) return fresh.error();
    WorkDirectory folder = std::move(fresh).value();
    // The folder has to outlast this local object, since the user opens the pictures after the
    // demo ends.
    return folder.keep();
  }
  if (auto made = platform::FileManager::createDirectory(*wanted, true); !made) {
    return demoError("--out " + wanted->string() + ": " + made.error()->localizedDescription());
  }
  return *wanted;
}

}  // namespace

FormatStage::Screen FormatStage::phoneScreen() {
  Screen screen{std::make_shared<platform::ui::Window>(platform::ui::Rect(0, 0, kScreenSize.width, kScreenSize.height)),
                std::make_shared<platform::ui::ViewController>()};
  screen.window->setRootViewController(screen.rootController);
  return screen;
}

platform::Result<std::shared_ptr<FormatStage>> FormatStage::make(std::optional<std::filesystem::path> pictureFolder,
                                                                 const MakeScreen& makeScreen) {
  const auto keys = kivo::KivoKeyManager::shared();
  if (keys->appKey().empty()) return demoError("the app has no app key in its Info.plist");
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<FormatStage> stage(new FormatStage());
  stage->pictureFolder_ = std::move(pictureFolder);
  Screen screen = makeScreen();
  stage->window_ = std::move(screen.window);
  stage->rootController_ = std::move(screen.rootController);
  stage->window_->makeKeyAndVisible();
  stage->log_ = std::make_shared<CallbackLog>();
  // Shares the stage's log, so paid events and ad callbacks land in one sequence.
  stage->plugin_ = std::make_shared<DemoPlugin>(keys->appKey(), stage->log_);
  return stage;
}

platform::Result<std::filesystem::path> FormatStage::writePicture(platform::ui::View& view, std::string_view name) {
  // A separate flag is needed because pictureFolder_ already holds a path when --out was given. A
  // failed attempt leaves it false, so the next picture tries again.
  if (!pictureFolderMade_) {
    auto folder = makePictureFolder(pictureFolder_);
    if (!folder) return folder.error();
    pictureFolder_ = std::move(folder).value();
    pictureFolderMade_ = true;
  }
  const std::filesystem::path file = *pictureFolder_ / (std::string(name) + ".png");
  if (auto written = platform::ui::ViewRenderer::writePng(view, file.string(), kPictureScale); !written) {
    return demoError("cannot draw " + file.string() + ": " + written.error()->localizedDescription());
  }
  pictures_.push_back(file);
  output::step("picture     " + file.string());
  return file;
}

bool FormatStage::tap(const platform::ui::View& view) const {
  // The window is tapped at the middle of the converted frame: x 20 and width 350 give 195.
  const platform::ui::Rect frame = view.convertRect(view.bounds(), nullptr);
  return window_->tap({frame.midX(), frame.midY()});
}

bool FormatStage::closeAdScreen() const {
  // The cast gives null both when nothing is presented and when the presented controller is not an
  // ad screen; the checks below then stop before the tap.
  auto screen =
      std::dynamic_pointer_cast<platform::adserving::AdScreenController>(rootController_->presentedViewController());
  return screen && screen->closeButton() && tap(*screen->closeButton());
}

}  // namespace demo
