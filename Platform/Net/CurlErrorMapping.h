#pragma once

#include <string_view>

#include "Platform/Foundation/Error.h"

namespace platform::detail {

// The URL-loading error for a failed curl transfer. `curlCode` is a CURLcode, `osErrno` the
// transfer's last socket errno (CURLINFO_OS_ERRNO).
ErrorPtr urlErrorFromCurl(int curlCode, long osErrno, std::string_view host);

}  // namespace platform::detail
