#pragma once

#include "examples/demo/HostStartUp.h"

namespace demo::ObjCHostStartUp {

// The host's start-up call, for a person to read.
constexpr const char* kStartCall = "[KivoObjCAds.shared initializeWithCompletion:^(NSError* error) {...}]";

// The Objective-C host's start-up code: the log level and the consent values on KivoObjCAds.shared,
// then -initializeWithCompletion:.
HostStartUp::Start start();

}  // namespace demo::ObjCHostStartUp
