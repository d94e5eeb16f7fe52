#pragma once

namespace kivo {

// Sent in the "Sdk-Version" header of every request and in the body of every event upload.
inline constexpr const char* kivoSdkVersion = "1.1.46-beta";

}  // namespace kivo
