#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/TrackingAuthorizationStatus.h"
#include "Platform/Foundation/Uuid.h"

namespace platform {

// The device as the app sees it. Every value can be set by the host simulator, the demo or a test;
// reading and setting are safe from any thread.
class Device {
 public:
  // The device of the app-data root in force, made when first asked for after the root was set.
  // Its identifiers persist in <root>/Device.plist; without a root they live in memory only.
  static std::shared_ptr<Device> current();

  // Identifiers are read from (or made and written to) `identityFile` on first use.
  explicit Device(std::optional<std::filesystem::path> identityFile);

  // Nothing while the platform withholds it (set to absent); a stored or new UUID otherwise.
  std::optional<Uuid> identifierForVendor() const;
  // All zeros unless tracking is authorized.
  Uuid advertisingIdentifier() const;
  TrackingAuthorizationStatus trackingAuthorizationStatus() const;
  // "17.5" unless set.
  std::string systemVersion() const;
  // Compares numerically, part by part; missing or non-numeric parts count as 0.
  bool isSystemVersionAtLeast(int major, int minor, int patch) const;
  // The process locale unless set.
  Locale locale() const;
  std::optional<std::string> regionCode() const { return locale().regionCode(); }

  // A UUID is written to the identity file; absent holds only for this object.
  void setIdentifierForVendor(std::optional<Uuid> identifier);
  // The identifier reported while tracking is authorized; written to the identity file.
  void setAdvertisingIdentifier(const Uuid& identifier);
  void setTrackingAuthorizationStatus(TrackingAuthorizationStatus status);
  void setSystemVersion(std::string version);
  void setLocale(Locale locale);

 private:
  struct Identity {
    Uuid vendor = Uuid::zero();
    Uuid advertising = Uuid::zero();
  };
  const Identity& identity() const;  // with mutex_ held; loads on first use
  void saveIdentity() const;         // with mutex_ held; errors leave the identifiers in memory

  const std::optional<std::filesystem::path> identityFile_;
  mutable std::mutex mutex_;
  mutable std::optional<Identity> identity_;
  bool vendorWithheld_ = false;
  TrackingAuthorizationStatus trackingStatus_ = TrackingAuthorizationStatus::notDetermined;
  std::string systemVersion_ = "17.5";
  std::optional<Locale> locale_;
};

}  // namespace platform
