/*
 * Holds the simulated device's settings behind one mutex and keeps its two identifiers in a
 * property list. The identifiers are loaded on first need, and whichever is absent is generated
 * and written back. Setters change the identifiers in memory first and then save, so a failed
 * write does not undo them. The public methods take the mutex and the private helpers expect it
 * held, since it is not recursive.
 */
#include "Platform/Foundation/Device.h"

#include <array>
#include <charconv>
#include <string_view>

#include "Platform/Foundation/PropertyListSerialization.h"
#include "Platform/Foundation/RootScoped.h"

namespace platform {
namespace {

constexpr const char* kVendorKey = "identifierForVendor";
constexpr const char* kAdvertisingKey = "advertisingIdentifier";

// A value that is not text or not a UUID counts as absent, so identity() replaces it.
std::optional<Uuid> storedUuid(const PlistDictionary& stored, const char* key) {
  const auto found = stored.find(key);
  if (found == stored.end()) return std::nullopt;
  const auto text = found->second.string();
  return text ? Uuid::fromString(*text) : std::nullopt;
}

PlistDictionary readStored(const std::optional<std::filesystem::path>& file) {
  return file ? PropertyListSerialization::readDictionary(*file) : PlistDictionary{};
}

// Takes the first three dot-separated fields and ignores the rest. A field must be a number in
// full: "17.5" gives {17, 5, 0}, while "17.5b" gives {17, 0, 0}. Once the text runs out, the
// remaining fields are empty and stay 0.
std::array<int, 3> versionParts(std::string_view version) {
  std::array<int, 3> parts{};
  for (int& part : parts) {
    const std::size_t end = std::min(version.find('.'), version.size());
    const std::string_view field = version.substr(0, end);
    int value = 0;
    const auto [next, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    part = (error == std::errc() && next == field.data() + field.size()) ? value : 0;
    version = end < version.size() ? version.substr(end + 1) : std::string_view();
  }
  return parts;
}

}  // namespace

std::shared_ptr<Device> Device::current() {
  static auto* scoped = new RootScoped<Device>([](const std::optional<std::filesystem::path>& root) {
    std::optional<std::filesystem::path> file;
    if (root) file = AppDataRoot::deviceFile(*root);
    return std::make_shared<Device>(std::move(file));
  });
  return scoped->get();
}

Device::Device(std::optional<std::filesystem::path> identityFile) : identityFile_(std::move(identityFile)) {}

// The reference points into identity_, so it may be used only while the mutex is held.
const Device::Identity& Device::identity() const {
  if (identity_) return *identity_;
  const PlistDictionary stored = readStored(identityFile_);
  const std::optional<Uuid> vendor = storedUuid(stored, kVendorKey);
  const std::optional<Uuid> advertising = storedUuid(stored, kAdvertisingKey);
  identity_ = Identity{vendor.value_or(Uuid::random()), advertising.value_or(Uuid::random())};
  // One missing identifier is enough to save, and the one that was found is written back unchanged
  // beside the new one.
  if (!vendor || !advertising) saveIdentity();
  return *identity_;
}

void Device::saveIdentity() const {
  // Writes what is in memory, so callers must assign identity_ first.
  if (!identityFile_ || !identity_) return;
  const PlistDictionary stored{{kVendorKey, identity_->vendor.uuidString()},
                               {kAdvertisingKey, identity_->advertising.uuidString()}};
  // Unsaved, the identifiers still hold for this process; the next one makes new ones.
  (void)PropertyListSerialization::writeAtomically(stored, PropertyListFormat::binary, *identityFile_);
}

std::optional<Uuid> Device::identifierForVendor() const {
  std::lock_guard lock(mutex_);
  if (vendorWithheld_) return std::nullopt;
  return identity().vendor;
}

Uuid Device::advertisingIdentifier() const {
  std::lock_guard lock(mutex_);
  // Checked before identity(), so asking without authorization neither reads nor creates the
  // identity file.
  if (trackingStatus_ != TrackingAuthorizationStatus::authorized) return Uuid::zero();
  return identity().advertising;
}

TrackingAuthorizationStatus Device::trackingAuthorizationStatus() const {
  std::lock_guard lock(mutex_);
  return trackingStatus_;
}

std::string Device::systemVersion() const {
  std::lock_guard lock(mutex_);
  return systemVersion_;
}

bool Device::isSystemVersionAtLeast(int major, int minor, int patch) const {
  // Arrays compare from the first part on, so 17.5 is at least 17.4.1 because 5 beats 4 before the
  // patch is looked at. systemVersion() locks and returns a copy, so this method must not hold the
  // mutex itself.
  return versionParts(systemVersion()) >= std::array<int, 3>{major, minor, patch};
}

Locale Device::locale() const {
  {
    // The lock covers only the override; the process locale is fetched after it is released.
    std::lock_guard lock(mutex_);
    if (locale_) return *locale_;
  }
  return Locale::current();
}

void Device::setIdentifierForVendor(std::optional<Uuid> identifier) {
  std::lock_guard lock(mutex_);
  // Withholding leaves the stored identifier alone, so a later Device on the same file reports it
  // again.
  vendorWithheld_ = !identifier;
  if (!identifier) return;
  // Loads the stored pair before changing one half; otherwise saving would lose the advertising
  // identifier.
  Identity updated = identity();
  updated.vendor = *identifier;
  identity_ = updated;
  saveIdentity();
}

void Device::setAdvertisingIdentifier(const Uuid& identifier) {
  std::lock_guard lock(mutex_);
  // Works whatever the tracking status is; the new value shows once tracking is authorized.
  Identity updated = identity();
  updated.advertising = identifier;
  identity_ = updated;
  saveIdentity();
}

void Device::setTrackingAuthorizationStatus(TrackingAuthorizationStatus status) {
  std::lock_guard lock(mutex_);
  trackingStatus_ = status;
}

void Device::setSystemVersion(std::string version) {
  std::lock_guard lock(mutex_);
  systemVersion_ = std::move(version);
}

void Device::setLocale(Locale locale) {
  std::lock_guard lock(mutex_);
  locale_ = std::move(locale);
}

}  // namespace platform
