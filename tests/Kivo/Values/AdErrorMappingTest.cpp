/*
 * Checks how ad-serving failures become the SDK's own errors, in both code and message text. One
 * table of ad server codes is run through two routes, the direct mapping and the general
 * conversion that goes by an error object's domain, and both must give the same result. Errors
 * from other domains follow rules of their own and keep their message as it came. The last test
 * reads the code and text of a shared error object and turns it into a response error value.
 */
#include <gtest/gtest.h>

#include <string>

#include "Kivo/Values/Internal/AdErrorMapping.h"
#include "Kivo/Values/Internal/AdResError.h"
#include "Kivo/Values/Internal/KivoSettings.h"
#include "Kivo/Values/PlatformErrorExtension.h"
#include "Platform/AdServing/AdServingError.h"

namespace kivo {
namespace {

using Code = KivoError::Code;
// The domain decides which rules apply to a number: code 1 under this domain is noFill, while code
// 1 under NSCocoaErrorDomain is unspecified.
const std::string kAdMobDomain(platform::adserving::kErrorDomain);

TEST(AdErrorMappingTest, AdMobCodesTable) {
  const std::string d = "Request failed.";
  struct Case {
    long adMobCode;
    Code code;
    std::string message;
  };
  const std::string noFillMessage =
      d + ". If no fill persists, please verify app-ads.txt configuration at " + std::string(kWebConsoleAddress);
  // Codes 0 to 22 run without a gap, and -1 and 204 lie outside them and fall to unspecified with
  // the description unchanged. Code 20 is the one row whose message drops the description.
  for (const Case& c : {
           Case{0, Code::invalidAdUnitIdentifier, d},
           Case{1, Code::noFill, noFillMessage},
           Case{2, Code::networkError, d},
           Case{3, Code::networkError, "Ad server error: " + d},
           Case{4, Code::unspecified, "OS version too low: " + d},
           Case{5, Code::networkTimeout, d},
           Case{6, Code::unspecified, d},
           Case{7, Code::adLoadFailed, "Mediation error: " + d},
           Case{8, Code::adLoadFailed, "Mediation error: " + d},
           Case{9, Code::unspecified, d},
           Case{10, Code::unspecified, "Invalid ad size: " + d},
           Case{11, Code::unspecified, "Internal error: " + d},
           Case{12, Code::unspecified, "Invalid argument: " + d},
           Case{13, Code::unspecified, d},
           Case{14, Code::unspecified, d},
           Case{15, Code::unspecified, d},
           Case{16, Code::unspecified, d},
           Case{17, Code::unspecified, d},
           Case{18, Code::unspecified, d},
           Case{19, Code::fullscreenAdAlreadyShowing, d},
           Case{20, Code::initializationFailed, "Application identifier missing"},
           Case{21, Code::unspecified, "Received invalid ad string: " + d},
           Case{22, Code::unspecified, d},
           Case{-1, Code::unspecified, d},
           Case{204, Code::unspecified, d},
       }) {
    const KivoErrorPtr direct = mapAdMobError(c.adMobCode, d);
    EXPECT_EQ(direct->code(), c.code) << c.adMobCode;
    EXPECT_EQ(direct->message(), c.message) << c.adMobCode;

    // The same number and text wrapped in an error object must reach the same table, so a change
    // to one route alone fails here.
    const KivoErrorPtr viaObject = makeKivoError(platform::NSError(kAdMobDomain, c.adMobCode, d));
    EXPECT_EQ(viaObject->code(), c.code) << c.adMobCode;
    EXPECT_EQ(viaObject->message(), c.message) << c.adMobCode;
  }
}

TEST(AdErrorMappingTest, NoFillNamesTheWebConsole) {
  const std::string message = mapAdMobError(1, "No ad to show")->message();
  EXPECT_EQ(message, "No ad to show. If no fill persists, please verify app-ads.txt configuration at " +
                         std::string(kWebConsoleAddress));
  // With code 20 the given description plays no part in the message.
  EXPECT_EQ(mapAdMobError(20, "anything")->message(), "Application identifier missing");
}

TEST(AdErrorMappingTest, OtherDomainsByDomain) {
  struct Case {
    const char* domain;
    long code;
    Code expected;
  };
  // Numbers count only together with their domain: -1009 is noNetwork under NSURLErrorDomain but
  // unspecified under the empty domain.
  for (const Case& c :
       {Case{"NSURLErrorDomain", -1009, Code::noNetwork}, Case{"NSURLErrorDomain", -1001, Code::networkTimeout},
        Case{"NSURLErrorDomain", -1005, Code::networkError}, Case{"NSCocoaErrorDomain", 1, Code::unspecified},
        Case{"com.google.admob.extra", 1, Code::unspecified}, Case{"", -1009, Code::unspecified}}) {
    const KivoErrorPtr error = makeKivoError(platform::NSError(c.domain, c.code, "It failed."));
    EXPECT_EQ(error->code(), c.expected) << c.domain << " " << c.code;
    EXPECT_EQ(error->message(), "It failed.") << c.domain;
  }
}

TEST(AdErrorMappingTest, ErrorObjectsReportCodeAndDescription) {
  const platform::ErrorPtr adMob = platform::NSError::make(kAdMobDomain, 1, "No fill.");
  EXPECT_EQ(errorCode(*adMob), 1);
  EXPECT_EQ(message(*adMob), "No fill.");

  const AdResErrorPtr asEvent = makeAdResError(adMob);
  ASSERT_TRUE(asEvent);
  EXPECT_EQ(asEvent->errorCode(), 1);
  EXPECT_EQ(asEvent->message(), "No fill.");
  // A null error gives a null result, not an object with blank fields.
  EXPECT_FALSE(makeAdResError(nullptr));
}

}  // namespace
}  // namespace kivo
