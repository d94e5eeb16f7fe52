// devserver: the local development backend the SDK talks to, run beside a host app.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/devserver/CommandLine.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/EventReport.h"
#include "tools/devserver/EventStore.h"

using namespace devserver;

namespace {

// Runs the server until SIGINT or SIGTERM and returns the exit status: 1 when it cannot start, 0
// after a requested stop.
int serve(DevServerOptions options) {
  // Blocked before any thread starts, so every thread inherits the mask and sigwait() below
  // is the one place that receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // The mask must be set before the server exists; a thread started with these signals unblocked
  // could take one, and the default action would end the process without reaching stop().
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  DevServer server(std::move(options));
  // The address and certificate are printed only after a successful start.
  if (auto started = server.start(); !started) {
    std::fprintf(stderr, "devserver: %s\n", started.error()->localizedDescription().c_str());
    return 1;
  }
  // The SDK takes an origin and adds the API path itself.
  std::printf("devserver listening on %s\n", server.baseUrl().c_str());
  std::printf("Origin for the SDK (Info.plist KivoApiBaseURL, kivo-demo --backend): %s\n", server.baseUrl().c_str());
  std::printf("Requests must carry the configuration's appKey, the --app-key given here, as \"Kivo-App-Key\".\n");
  if (const auto certificate = server.certificateFile()) {
    std::printf("CA file for the host to trust (kivo-demo --ca-file): %s%s\n", certificate->c_str(),
                server.certificateCreated() ? " (made now)" : "");
  }
  std::printf("Ctrl-C stops it.\n");
  // When stdout is a pipe or file it is buffered, and the wait below could hold these lines back
  // until exit.
  std::fflush(stdout);

  int received = 0;
  // The main thread sleeps here; which of the two signals arrived makes no difference.
  sigwait(&stopSignals, &received);
  server.stop();
  return 0;
}

// Prints a report from the database file without starting a server. Opening and loading each fail
// with status 1 and a message on stderr, so stdout carries a report or nothing.
int printEvents(const EventsCommand& command) {
  auto store = EventStore::open(command.databaseFile, EventStore::Access::readOnly);
  if (!store) {
    std::fprintf(stderr, "devserver: %s\n", store.error()->localizedDescription().c_str());
    return 1;
  }
  auto report = EventReport::load(*store.value(), command.last);
  if (!report) {
    std::fprintf(stderr, "devserver: %s\n", report.error()->localizedDescription().c_str());
    return 1;
  }
  std::fputs(report.value().render().c_str(), stdout);
  return 0;
}

}  // namespace

// Exit status 2 means the arguments were not understood, which scripts can tell from 1, a command
// that failed.
int main(int argc, char** argv) {
  auto command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!command) {
    std::fprintf(stderr, "devserver: %s\n\n%s", command.error()->localizedDescription().c_str(), usageText().c_str());
    return 2;
  }
  // get_if() gives null when the variant holds another type, so a command that is neither serve
  // nor events falls through to the usage text with status 0.
  if (auto* serveCommand = std::get_if<ServeCommand>(&command.value())) return serve(serveCommand->options);
  if (auto* eventsCommand = std::get_if<EventsCommand>(&command.value())) return printEvents(*eventsCommand);
  std::fputs(usageText().c_str(), stdout);
  return 0;
}
