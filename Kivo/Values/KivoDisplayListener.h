#pragma once

#include <functional>
#include <optional>

#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoError.h"

namespace kivo {

// What happens while a full-screen ad or a light popup is shown. The presenter reaches the
// closures of every format's display listener through this interface; each accessor gives the
// closure itself, to read, call, set or clear.
class KivoDisplayListener {
 public:
  using ShownHandler = std::function<void(const std::optional<KivoAdInfo>& adInfo)>;
  using FailedToShowHandler = std::function<void(const std::optional<KivoAdInfo>& adInfo, const KivoErrorPtr& error)>;
  using DismissHandler = std::function<void(const std::optional<KivoAdInfo>& adInfo)>;

  virtual ~KivoDisplayListener() = default;

  virtual ShownHandler& onShown() = 0;
  virtual const ShownHandler& onShown() const = 0;
  virtual FailedToShowHandler& onFailedToShow() = 0;
  virtual const FailedToShowHandler& onFailedToShow() const = 0;
  virtual DismissHandler& onDismiss() = 0;
  virtual const DismissHandler& onDismiss() const = 0;
};

}  // namespace kivo
