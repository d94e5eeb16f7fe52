#import "KivoObjCBridge/Internal/ErrorConversion.h"

#include <optional>

#import "KivoObjCBridge/Base/Internal/TextConversion.h"

namespace kivo::objc {
namespace {

NSError* makeFromKivoError(const KivoError& error, std::optional<ErrorAdContext> ad) {
  return makeBridgeError(errorDomain, static_cast<NSInteger>(rawValue(error.code())), makeNSString(error.message()),
                         ad);
}

}  // namespace

NSError* makeObjCError(const KivoError& error, const ErrorAdContext& ad) { return makeFromKivoError(error, ad); }

NSError* makeInitializationError(const KivoErrorPtr& error) {
  return error ? makeFromKivoError(*error, std::nullopt) : nil;
}

}  // namespace kivo::objc
