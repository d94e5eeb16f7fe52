/*
 * Carries a demo process from its arguments to its exit status. main() settles bad arguments and
 * --help itself and passes good options to the host's launch function. firstLaunch() returns only
 * when set-up fails; otherwise the status of its run callback goes straight to endProcess().
 */
#include "examples/demo/DemoLaunch.h"

#include <cstdio>

#include "examples/demo/DemoOutput.h"
#include "examples/demo/StopSignalCleanup.h"

namespace demo::DemoLaunch {

int main(std::string_view program, const std::vector<std::string>& arguments, const std::string& usage,
         const std::function<int(const DemoOptions&)>& launch) {
  auto options = parseDemoOptions(arguments);
  if (!options) {
    // The usage text goes to standard error here, but to standard output for --help, where it is
    // the requested result.
    std::fprintf(stderr, "%.*s: %s\n\n%s", static_cast<int>(program.size()), program.data(),
                 options.error()->localizedDescription().c_str(), usage.c_str());
    return kBadArguments;
  }
  if (options->help) {
    std::fputs(usage.c_str(), stdout);
    return 0;
  }
  return launch(*options);
}

int failed(const platform::ErrorPtr& error) {
  output::failure(error);
  return kFailed;
}

int firstLaunch(const DemoOptions& options, std::string_view greeting, const std::function<int(DemoHost&)>& run) {
  // Before the SDK or the backend start a thread.
  StopSignalCleanup::start();
  std::printf("%.*s\n", static_cast<int>(greeting.size()), greeting.data());
  auto host = DemoHost::setUp(options);
  if (!host) {
    StopSignalCleanup::forget();
    return failed(host.error());
  }
  (*host)->endProcess(run(**host));
}

int finish(DemoHost& host, const AdFormatsScenario& formats) {
  output::heading("What the backend received");
  auto readOut = host.backend().readOut();
  // Each failure returns early, so the closing line is printed only after the read-out and the
  // agreement both succeeded.
  if (!readOut) return failed(readOut.error());
  output::block(*readOut);
  if (auto agreed = formats.printAgreement(host); !agreed) return failed(agreed.error());
  formats.printPictures();
  output::heading("Done: every step worked.");
  return 0;
}

}  // namespace demo::DemoLaunch
