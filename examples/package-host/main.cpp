// A host app on the installed SDK: it starts the SDK on its main run loop and prints the completion.
// Usage: package-host [app-data root]
#include <Kivo/Kivo.h>
#include <Platform/Foundation/AppDataRoot.h>
#include <Platform/Runtime/MainRunLoop.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc > 1 && !platform::AppDataRoot::set(argv[1])) return 1;
  platform::MainQueue::async([] {
    kivo::KivoAds::shared().initialized([](kivo::KivoErrorPtr error) {
      std::printf("start-up completed: %s\n", error ? error->debugDescription().c_str() : "ready");
      platform::MainRunLoop::shared().stop();
    });
  });
  platform::MainRunLoop::shared().run();
}
