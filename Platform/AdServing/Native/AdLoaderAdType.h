#pragma once

namespace platform::adserving {

// The kinds of ad an ad loader may deliver.
enum class AdLoaderAdType { native };

}  // namespace platform::adserving
