#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "Platform/Foundation/Device.h"
#include "Platform/Foundation/TemporaryAppRoot.h"

namespace platform {
namespace {

// Sets locale variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  void set(const std::string& name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name.c_str(), value, 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

class DeviceTest : public ::testing::Test {
 protected:
  testing::TemporaryAppRoot root;
};

TEST_F(DeviceTest, RegionComesFromTheProcessLocale) {
  struct Case {
    const char* lcAll;
    const char* lang;
    std::optional<std::string> region;
  };
  const Case cases[] = {
      {nullptr, "ko_KR.UTF-8", "KR"},       {nullptr, "en_US", "US"},      {nullptr, "de_de.UTF-8@euro", "DE"},
      {nullptr, "es_419.UTF-8", "419"},     {nullptr, "C", std::nullopt},  {nullptr, "C.UTF-8", std::nullopt},
      {nullptr, "POSIX", std::nullopt},     {nullptr, "en", std::nullopt}, {nullptr, nullptr, std::nullopt},
      {"fr_FR.UTF-8", "ko_KR.UTF-8", "FR"}, {"", "ko_KR.UTF-8", "KR"},  // empty counts as unset
  };
  for (const Case& c : cases) {
    ScopedEnvironment environment;
    environment.set("LC_ALL", c.lcAll);
    environment.set("LANG", c.lang);
    EXPECT_EQ(Device::current()->regionCode(), c.region)
        << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)") << " LANG=" << (c.lang ? c.lang : "(unset)");
  }
}

TEST_F(DeviceTest, ASetLocaleOverridesTheProcess) {
  ScopedEnvironment environment;
  environment.set("LC_ALL", "ko_KR.UTF-8");
  const auto device = Device::current();
  device->setLocale(Locale("C"));
  EXPECT_FALSE(device->regionCode());
  device->setLocale(Locale("en_GB.UTF-8"));
  EXPECT_EQ(device->regionCode(), "GB");
}

TEST_F(DeviceTest, VendorIdentifierPersistsAndCanBeWithheld) {
  const auto vendor = Device::current()->identifierForVendor();
  ASSERT_TRUE(vendor);
  EXPECT_NE(*vendor, Uuid::zero());

  root.relaunch();
  const auto device = Device::current();
  EXPECT_EQ(device->identifierForVendor(), vendor);

  device->setIdentifierForVendor(std::nullopt);
  EXPECT_FALSE(device->identifierForVendor());
  root.relaunch();  // withholding is not stored
  EXPECT_EQ(Device::current()->identifierForVendor(), vendor);
}

TEST_F(DeviceTest, AdvertisingIdentifierIsZeroUnlessTrackingIsAuthorized) {
  const auto device = Device::current();
  EXPECT_EQ(device->trackingAuthorizationStatus(), TrackingAuthorizationStatus::notDetermined);
  const auto chosen = *Uuid::fromString("6D92078A-8246-4BA4-AE5B-76104861E7DC");
  device->setAdvertisingIdentifier(chosen);

  for (auto status : {TrackingAuthorizationStatus::notDetermined, TrackingAuthorizationStatus::restricted,
                      TrackingAuthorizationStatus::denied}) {
    device->setTrackingAuthorizationStatus(status);
    EXPECT_EQ(device->advertisingIdentifier(), Uuid::zero()) << rawValue(status);
  }
  device->setTrackingAuthorizationStatus(TrackingAuthorizationStatus::authorized);
  EXPECT_EQ(device->advertisingIdentifier().uuidString(), "6D92078A-8246-4BA4-AE5B-76104861E7DC");
}

TEST_F(DeviceTest, TrackingStatusRawValues) {
  EXPECT_EQ(rawValue(TrackingAuthorizationStatus::notDetermined), 0);
  EXPECT_EQ(rawValue(TrackingAuthorizationStatus::restricted), 1);
  EXPECT_EQ(rawValue(TrackingAuthorizationStatus::denied), 2);
  EXPECT_EQ(rawValue(TrackingAuthorizationStatus::authorized), 3);
  EXPECT_EQ(fromRawValue<TrackingAuthorizationStatus>(3), TrackingAuthorizationStatus::authorized);
  EXPECT_FALSE(fromRawValue<TrackingAuthorizationStatus>(4));
  EXPECT_FALSE(fromRawValue<TrackingAuthorizationStatus>(-1));
}

TEST_F(DeviceTest, SystemVersionComparesPartByPart) {
  const auto device = Device::current();
  EXPECT_EQ(device->systemVersion(), "17.5");
  EXPECT_TRUE(device->isSystemVersionAtLeast(14, 5, 0));

  struct Case {
    const char* version;
    int major, minor, patch;
    bool atLeast;
  };
  const Case cases[] = {
      {"14.5", 14, 5, 0, true}, {"14.4.9", 14, 5, 0, false}, {"14.10", 14, 5, 0, true},  {"14", 14, 5, 0, false},
      {"15.0", 14, 5, 0, true}, {"13.7", 14, 5, 0, false},   {"14.5.1", 14, 5, 1, true}, {"beta", 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    device->setSystemVersion(c.version);
    EXPECT_EQ(device->isSystemVersionAtLeast(c.major, c.minor, c.patch), c.atLeast)
        << c.version << " >= " << c.major << "." << c.minor << "." << c.patch;
  }
}

}  // namespace
}  // namespace platform
