/*
 * Turns the argument list into a DemoOptions value in one left-to-right pass, stopping with an
 * error at the first argument it cannot accept. Combinations are checked after the pass, so the
 * order of the options does not matter. The usage text is in two parts so that another demo host
 * can put its own opening before the shared option list.
 */
#include "examples/demo/DemoOptions.h"

#include "examples/demo/DemoError.h"

namespace demo {

platform::Result<DemoOptions> parseDemoOptions(const std::vector<std::string>& arguments) {
  DemoOptions options;
  for (std::size_t next = 0; next < arguments.size(); ++next) {
    const std::string& option = arguments[next];
    if (option == "-h" || option == "--help") {
      // Parsing goes on after this, so "--help --bogus" is still an unknown-option error.
      options.help = true;
    } else if (option == "--report-memory") {
      options.reportMemory = true;
    } else if (option == "--second-launch") {
      options.secondLaunch = true;
    } else if (option == "--app-root" || option == "--backend" || option == "--ca-file" || option == "--out") {
      // An empty value counts as missing, so a path or origin that is set is never empty. The
      // value is not compared with option names: "--out --help" takes "--help" as the folder.
      if (next + 1 >= arguments.size() || arguments[next + 1].empty()) return demoError(option + " needs a value");
      // Stepping next here keeps the loop from reading the value as an option: with {"--out",
      // "pics"} it goes from 0 to 1 here, then to 2, which ends the loop.
      const std::string& value = arguments[++next];
      if (option == "--app-root") {
        options.appRoot = value;
      } else if (option == "--backend") {
        options.backend = value;
      } else if (option == "--out") {
        options.out = value;
      } else {
        options.caFile = value;
      }
    } else {
      return demoError("unknown option " + option);
    }
  }
  if (options.secondLaunch && (!options.appRoot || !options.backend)) {
    return demoError("--second-launch needs --app-root and --backend");
  }
  return options;
}

std::string demoUsageText() {
  return R"(Usage: kivo-demo [--app-root DIR] [--backend ORIGIN [--ca-file FILE]] [--out DIR] [--report-memory]

Runs the Kivo SDK end to end, as a host app would, against the local development backend:
start-up (consent values, ad-network start, app info, readiness), every ad format against the
test ads of config/test-ads.json, then a crash in one launch reported by the next one and
accepted by the backend, and what the backend received beside what the demo's ads did.

)" + demoOptionsText();
}

std::string demoOptionsText() {
  return R"(  --app-root DIR    use a prepared app-data root: DIR/Bundle/Info.plist with KivoAppKey and
                    DIR/Bundle/ios-kivo-key.txt (see tools/kivo-config); its KivoApiBaseURL is
                    pointed at the backend in use. Without it, a fresh one in a temporary directory.
  --backend ORIGIN  use a running backend instead of starting one in this process: the origin
                    devserver prints, e.g. http://127.0.0.1:8080, or any backend serving the SDK's
                    two endpoints. It must expect the configuration's appKey as Kivo-App-Key.
  --ca-file FILE    trust the certificates in FILE too, e.g. DIR/devserver-cert.pem of
                    devserver --https DIR, with --backend https://127.0.0.1:PORT.
  --out DIR         write the pictures of the view formats to DIR (made when missing); without
                    it, to a new folder in the temporary directory, named at the end.
  --report-memory   print peak and resident memory (VmHWM, VmRSS) before and after start-up,
                    and once every ad format was placed.
  -h, --help        this text.

Exit status: 0 when every step worked, 1 when one failed (the reason is printed), 2 bad arguments.
)";
}

}  // namespace demo
