#pragma once

#include <curl/curl.h>

#include "Platform/Foundation/Result.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionConfiguration.h"

namespace platform::detail {

// Runs one request to its end on `handle` (fresh options, already attached to its share).
Result<DataResponse> performTransfer(CURL* handle, const URLRequest& request,
                                     const URLSessionConfiguration& configuration);

}  // namespace platform::detail
