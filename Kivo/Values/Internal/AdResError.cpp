#include "Kivo/Values/Internal/AdResError.h"

#include <utility>

#include "Kivo/Values/PlatformErrorExtension.h"

namespace kivo {
namespace {

class PlatformAdResError final : public AdResError {
 public:
  explicit PlatformAdResError(platform::ErrorPtr error) : error_(std::move(error)) {}
  long errorCode() const override { return kivo::errorCode(*error_); }
  std::string message() const override { return kivo::message(*error_); }

 private:
  platform::ErrorPtr error_;
};

}  // namespace

AdResErrorPtr makeAdResError(platform::ErrorPtr error) {
  if (!error) return nullptr;
  return std::make_shared<PlatformAdResError>(std::move(error));
}

}  // namespace kivo
