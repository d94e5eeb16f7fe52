#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <fstream>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "tests/Support/NestedPropertyList.h"

namespace platform {
namespace {

using testing::TemporaryAppRoot;

// Info.plist as a build tool would produce it, written with libplist's own API.
void writeInfoPlistWithLibplist(const std::filesystem::path& file, PropertyListFormat format) {
  plist_t info = plist_new_dict();
  plist_dict_set_item(info, "KivoAppKey", plist_new_string("app-key-123"));
  plist_dict_set_item(info, "KivoAdsKey", plist_new_uint(42));
  plist_dict_set_item(info, "Ratio", plist_new_real(0.25));
  plist_dict_set_item(info, "Enabled", plist_new_bool(1));
  plist_t list = plist_new_array();
  plist_array_append_item(list, plist_new_string("x"));
  plist_dict_set_item(info, "List", list);
  plist_t nested = plist_new_dict();
  plist_dict_set_item(nested, "Inner", plist_new_string("y"));
  plist_dict_set_item(info, "Nested", nested);

  char* out = nullptr;
  uint32_t length = 0;
  if (format == PropertyListFormat::xml) {
    plist_to_xml(info, &out, &length);
  } else {
    plist_to_bin(info, &out, &length);
  }
  std::ofstream(file, std::ios::binary).write(out, length);
  std::free(out);
  plist_free(info);
}

TEST(BundleTest, ReadsInfoPlistInBothFormsWithTypedLookups) {
  for (auto format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
    SCOPED_TRACE(format == PropertyListFormat::xml ? "xml" : "binary");
    TemporaryAppRoot root;
    writeInfoPlistWithLibplist(root.bundleDirectory() / "Info.plist", format);
    const auto bundle = Bundle::main();

    EXPECT_EQ(bundle->string("KivoAppKey"), "app-key-123");
    EXPECT_EQ(bundle->integer("KivoAdsKey"), 42);
    EXPECT_EQ(bundle->number("KivoAdsKey"), 42.0);
    EXPECT_EQ(bundle->number("Ratio"), 0.25);
    EXPECT_EQ(bundle->boolean("Enabled"), true);
    EXPECT_EQ(bundle->array("List"), (PlistArray{"x"}));
    EXPECT_EQ(bundle->dictionary("Nested"), (PlistDictionary{{"Inner", "y"}}));
    EXPECT_FALSE(bundle->object("Missing"));
  }
}

TEST(BundleTest, AValueOfAnotherKindCountsAsMissing) {
  TemporaryAppRoot root;
  ASSERT_TRUE(root.writeInfoPlist({{"KivoAppKey", 12345}, {"KivoAdsKey", PlistArray{"k"}}, {"Flag", 1}}));
  const auto bundle = Bundle::main();
  EXPECT_FALSE(bundle->string("KivoAppKey"));  // a number under a text key
  EXPECT_FALSE(bundle->string("KivoAdsKey"));
  EXPECT_FALSE(bundle->boolean("Flag"));
  EXPECT_TRUE(bundle->object("KivoAppKey"));
}

TEST(BundleTest, MissingOrCorruptInfoPlistIsAnEmptyInfoDictionary) {
  TemporaryAppRoot root;
  EXPECT_TRUE(Bundle::main()->infoDictionary().empty());

  ASSERT_TRUE(root.writeResource("Info.plist", bytesOf("<plist><dict><key>KivoAppKey</key>")));
  root.relaunch();
  EXPECT_TRUE(Bundle::main()->infoDictionary().empty());

  ASSERT_TRUE(root.writeResource("Info.plist", bytesOf("<plist><string>not a dictionary</string></plist>")));
  root.relaunch();
  EXPECT_TRUE(Bundle::main()->infoDictionary().empty());

  ASSERT_TRUE(root.writeResource("Info.plist", testing::nestedArrays(100'000, PropertyListFormat::xml)));
  root.relaunch();
  EXPECT_TRUE(Bundle::main()->infoDictionary().empty());
}

TEST(BundleTest, FindsResourcesByNameAndExtension) {
  TemporaryAppRoot root;
  ASSERT_TRUE(root.writeResource("kivo-key.txt", bytesOf("secret")));
  const auto bundle = Bundle::main();

  EXPECT_EQ(bundle->pathForResource("kivo-key", "txt"), root.bundleDirectory() / "kivo-key.txt");
  EXPECT_EQ(bundle->pathForResource("kivo-key.txt", ""), root.bundleDirectory() / "kivo-key.txt");
  EXPECT_FALSE(bundle->pathForResource("ios-kivo-key", "txt"));
  EXPECT_FALSE(bundle->pathForResource("kivo-key", "json"));
}

TEST(BundleTest, ResourceNamesCannotLeaveTheBundle) {
  TemporaryAppRoot root;
  // Both exist relative to the bundle directory, but outside it.
  ASSERT_TRUE(FileManager::writeAtomically(root.path() / "outside.txt", bytesOf("x")));
  const auto bundle = Bundle::main();
  EXPECT_FALSE(bundle->pathForResource("../outside", "txt"));
  EXPECT_FALSE(bundle->pathForResource("..", ""));
  EXPECT_FALSE(bundle->pathForResource("", ""));
}

TEST(BundleTest, MainFollowsTheAppDataRoot) {
  std::shared_ptr<const Bundle> first;
  {
    TemporaryAppRoot root;
    ASSERT_TRUE(root.writeInfoPlist({{"KivoAppKey", "one"}}));
    first = Bundle::main();
    EXPECT_EQ(Bundle::main(), first);  // the same object while the root stays
    EXPECT_EQ(first->string("KivoAppKey"), "one");
  }
  TemporaryAppRoot other;
  ASSERT_TRUE(other.writeInfoPlist({{"KivoAppKey", "two"}}));
  EXPECT_EQ(Bundle::main()->string("KivoAppKey"), "two");
  EXPECT_EQ(Bundle::main()->bundlePath(), other.bundleDirectory());
}

}  // namespace
}  // namespace platform
