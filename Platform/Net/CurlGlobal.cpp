/*
 * Runs curl's global set-up in a local static's initialiser, so concurrent first callers wait for
 * it and later ones skip it.
 */
#include "Platform/Net/CurlGlobal.h"

#include <curl/curl.h>

namespace platform::detail {

void ensureCurlInitialized() {
  static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialized;
}

}  // namespace platform::detail
