#include <gtest/gtest.h>

#include "Platform/Net/HTTPHeaders.h"

namespace platform {
namespace {

using Fields = std::vector<HTTPHeaders::Field>;

TEST(HTTPHeadersTest, LookupIgnoresCaseAndSettingReplacesInPlace) {
  HTTPHeaders headers;
  headers.setValue("application/json", "Content-Type");
  headers.setValue("key-1", "Kivo-App-Key");
  headers.setValue("key-2", "kivo-app-key");
  EXPECT_EQ(headers.value("CONTENT-TYPE"), "application/json");
  EXPECT_EQ(headers.value("Kivo-App-Key"), "key-2");
  EXPECT_EQ(headers.value("Sdk-Version"), std::nullopt);
  EXPECT_EQ(headers.fields(), (Fields{{"Content-Type", "application/json"}, {"Kivo-App-Key", "key-2"}}));
}

TEST(HTTPHeadersTest, AddingJoinsRepeatedFields) {
  HTTPHeaders headers;
  headers.addValue("a=1", "Set-Cookie");
  headers.addValue("no-cache", "Cache-Control");
  headers.addValue("b=2", "set-cookie");
  EXPECT_EQ(headers.fields(), (Fields{{"Set-Cookie", "a=1, b=2"}, {"Cache-Control", "no-cache"}}));
}

}  // namespace
}  // namespace platform
