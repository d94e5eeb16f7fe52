#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Result.h"
#include "Platform/UI/Geometry/Size.h"
#include "Platform/UI/Views/ViewController.h"
#include "Platform/UI/Views/Window.h"
#include "examples/demo/CallbackLog.h"
#include "examples/demo/DemoPlugin.h"

namespace demo {

// What the format scenarios share: the app's key window with its root controller, the log of the
// ads' callbacks, the revenue plugin the host registers, and the folder for pictures. Main thread.
class FormatStage {
 public:
  // The app's key window and the controller at its root, which the ads are shown over.
  struct Screen {
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::ViewController> rootController;
  };
  using MakeScreen = std::function<Screen()>;
  // A phone's screen, in points.
  static constexpr platform::ui::Size kScreenSize{390, 844};

  // A phone-sized window with a plain root controller.
  static Screen phoneScreen();

  // On the screen `makeScreen` gives, shown and key. `pictureFolder`: the folder of --out; none for
  // a fresh one in the temporary directory. Either is made with the first picture, and kept.
  static platform::Result<std::shared_ptr<FormatStage>> make(std::optional<std::filesystem::path> pictureFolder,
                                                             const MakeScreen& makeScreen = phoneScreen);

  platform::ui::Window& window() const { return *window_; }
  const std::shared_ptr<platform::ui::ViewController>& rootController() const { return rootController_; }
  const std::shared_ptr<CallbackLog>& log() const { return log_; }
  const std::shared_ptr<DemoPlugin>& plugin() const { return plugin_; }

  // Draws `view` as the screen shows it to "<name>.png" in the picture folder and prints the path.
  platform::Result<std::filesystem::path> writePicture(platform::ui::View& view, std::string_view name);
  // Where the pictures went, once there are any.
  const std::optional<std::filesystem::path>& pictureFolder() const { return pictureFolder_; }
  const std::vector<std::filesystem::path>& pictures() const { return pictures_; }

  // A finger on the centre of `view`; whether something took the tap.
  bool tap(const platform::ui::View& view) const;
  // A finger on the close button of the ad's screen over the root controller (a full-screen ad,
  // or the page a banner's click opened); false when there is none.
  bool closeAdScreen() const;

 private:
  FormatStage() = default;

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::ViewController> rootController_;
  std::shared_ptr<CallbackLog> log_;
  std::shared_ptr<DemoPlugin> plugin_;
  std::optional<std::filesystem::path> pictureFolder_;
  bool pictureFolderMade_ = false;
  std::vector<std::filesystem::path> pictures_;
};

}  // namespace demo
