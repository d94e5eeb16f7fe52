#pragma once

#include <memory>
#include <string>

namespace platform {

// Any error, as the platform's error protocol sees it: a domain, an integer code and a
// localized description. Concrete errors derive from it; callers hold them as ErrorPtr.
class Error {
 public:
  virtual ~Error() = default;
  virtual std::string domain() const = 0;
  virtual long errorCode() const = 0;
  virtual std::string localizedDescription() const = 0;
};

using ErrorPtr = std::shared_ptr<const Error>;

// The platform's plain error object: what URL loading, files and the ad-serving SDK report.
class NSError final : public Error {
 public:
  NSError(std::string domain, long code, std::string localizedDescription)
      : domain_(std::move(domain)), code_(code), description_(std::move(localizedDescription)) {}

  static ErrorPtr make(std::string domain, long code, std::string localizedDescription) {
    return std::make_shared<NSError>(std::move(domain), code, std::move(localizedDescription));
  }

  std::string domain() const override { return domain_; }
  long errorCode() const override { return code_; }
  std::string localizedDescription() const override { return description_; }

 private:
  std::string domain_;
  long code_;
  std::string description_;
};

// The error is a T (or derives from it): the typed view, else null.
template <class T>
std::shared_ptr<const T> errorAs(const ErrorPtr& error) {
  return std::dynamic_pointer_cast<const T>(error);
}

}  // namespace platform
