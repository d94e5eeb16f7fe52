#include <gtest/gtest.h>

#include "Kivo/Values/Internal/KivoErrorInternal.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/Foundation/Result.h"

namespace kivo {
namespace {

using Code = KivoError::Code;

TEST(KivoErrorTest, CodeRawValuesAndCaseNames) {
  struct Case {
    Code code;
    int raw;
    const char* name;
  };
  for (const Case& c : {
           Case{Code::unspecified, -1, "unspecified"},
           Case{Code::notInitialized, -2, "notInitialized"},
           Case{Code::initializationFailed, -3, "initializationFailed"},
           Case{Code::noFill, 204, "noFill"},
           Case{Code::adLoadFailed, -5001, "adLoadFailed"},
           Case{Code::invalidAdUnitIdentifier, -5603, "invalidAdUnitIdentifier"},
           Case{Code::networkError, -1000, "networkError"},
           Case{Code::networkTimeout, -1001, "networkTimeout"},
           Case{Code::noNetwork, -1009, "noNetwork"},
           Case{Code::fullscreenAdAlreadyShowing, -23, "fullscreenAdAlreadyShowing"},
           Case{Code::fullscreenAdNotReady, -24, "fullscreenAdNotReady"},
           Case{Code::fullscreenAdInvalidViewController, -25, "fullscreenAdInvalidViewController"},
           Case{Code::fullscreenAdAlreadyLoading, -26, "fullscreenAdAlreadyLoading"},
           Case{Code::fullscreenAdLoadWhileShowing, -27, "fullscreenAdLoadWhileShowing"},
       }) {
    EXPECT_EQ(rawValue(c.code), c.raw) << c.name;
    EXPECT_EQ(fromRawValue<Code>(c.raw), c.code) << c.name;
    EXPECT_EQ(caseName(c.code), c.name);
  }
  for (int unknown : {0, -4, 1, 200, -1002, -5000}) EXPECT_FALSE(fromRawValue<Code>(unknown)) << unknown;
}

TEST(KivoErrorTest, DebugDescriptionIsCaseNameCommaMessage) {
  EXPECT_EQ(KivoError(Code::adLoadFailed, "Loader not initialized").debugDescription(),
            "adLoadFailed, Loader not initialized");
  EXPECT_EQ(KivoError(Code::noFill, "").debugDescription(), "noFill, ");
  EXPECT_EQ(KivoError::initializationFailed()->debugDescription(), "initializationFailed, Initialization failed");
}

TEST(KivoErrorTest, SharedInstancesAreOneObjectEach) {
  EXPECT_EQ(KivoError::unspecified().get(), KivoError::unspecified().get());
  EXPECT_EQ(KivoError::initializationFailed().get(), KivoError::initializationFailed().get());
  EXPECT_NE(KivoError::unspecified().get(), KivoError::initializationFailed().get());

  EXPECT_EQ(KivoError::unspecified()->code(), Code::unspecified);
  EXPECT_EQ(KivoError::unspecified()->message(), "Unspecified error");
  EXPECT_EQ(KivoError::initializationFailed()->code(), Code::initializationFailed);
  EXPECT_EQ(KivoError::initializationFailed()->message(), "Initialization failed");
}

TEST(KivoErrorTest, TravelsAsAnyErrorAndComesBack) {
  platform::Result<int> failed(KivoError::make(Code::noFill, "No ad"));
  ASSERT_FALSE(failed.ok());
  const platform::ErrorPtr& any = failed.error();
  EXPECT_EQ(any->errorCode(), 204);
  EXPECT_EQ(any->domain(), KivoError::kDomain);
  EXPECT_EQ(any->localizedDescription(), "No ad");

  const auto typed = platform::errorAs<KivoError>(any);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->code(), Code::noFill);
  EXPECT_FALSE(platform::errorAs<KivoError>(platform::NSError::make("NSURLErrorDomain", -1009, "offline")));
}

TEST(KivoErrorTest, InternalFieldsStayEmpty) {
  const KivoErrorPtr error = KivoError::make(Code::networkError, "x");
  EXPECT_EQ(KivoErrorInternal::mediatedNetworkErrorCode(*error), 0);
  EXPECT_EQ(KivoErrorInternal::mediatedNetworkErrorMessage(*error), "");
  EXPECT_EQ(KivoErrorInternal::requestLatency(*error), 0.0);
}

TEST(KivoErrorTest, URLErrorsMapByCode) {
  struct Case {
    long urlCode;
    Code expected;
  };
  for (const Case& c :
       {Case{-1009, Code::noNetwork}, Case{-1001, Code::networkTimeout}, Case{-1005, Code::networkError},
        Case{-1000, Code::networkError}, Case{0, Code::networkError}}) {
    const KivoErrorPtr error =
        KivoErrorInternal::fromURLError(platform::NSError("NSURLErrorDomain", c.urlCode, "The request failed."));
    EXPECT_EQ(error->code(), c.expected) << c.urlCode;
    EXPECT_EQ(error->message(), "The request failed.");
  }
}

}  // namespace
}  // namespace kivo
