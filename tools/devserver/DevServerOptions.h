#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/Fault.h"
#include "tools/devserver/FaultInjector.h"

namespace devserver {

struct DevServerOptions {
  std::string appKey;                                 // the "Kivo-App-Key" every request must carry; required
  std::filesystem::path appInfoFile;                  // served as the GET "/sdk/init" reply, re-read per request
  std::filesystem::path databaseFile;                 // SQLite file of the uploads, made when missing
  int port = 0;                                       // 0: any free port
  std::optional<std::filesystem::path> tlsDirectory;  // HTTPS, with the certificate kept here
  std::vector<Fault> faults;                          // in force from the start
  FaultInjector::Wait wait;                           // how delay faults wait; none: real time
};

}  // namespace devserver
