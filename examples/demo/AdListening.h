#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Kivo/Values/KivoDisplayListener.h"
#include "Kivo/Values/KivoError.h"
#include "examples/demo/CallbackLog.h"

namespace demo {

// The host's listeners as the demo sets them: every callback goes to the log with what it was told.
template <class T>
void listen(kivo::KivoAdListener<T>& listener, const std::shared_ptr<CallbackLog>& log) {
  if constexpr (std::is_void_v<T>) {
    listener.onAdLoadSuccess = [log](const std::optional<kivo::KivoAdInfo>& info) {
      log->note("onAdLoadSuccess", CallbackLog::describe(info));
    };
  } else {
    listener.onAdLoadSuccess = [log](const T&, const std::optional<kivo::KivoAdInfo>& info) {
      log->note("onAdLoadSuccess", CallbackLog::describe(info));
    };
  }
  listener.onAdLoadFail = [log](const kivo::KivoErrorPtr& error) {
    log->note("onAdLoadFail", error ? error->debugDescription() : "no error");
  };
  listener.onAdClicked = [log](const std::optional<kivo::KivoAdInfo>& info) {
    log->note("onAdClicked", CallbackLog::describe(info));
  };
  listener.onAdImpression = [log](const std::optional<kivo::KivoAdInfo>& info) {
    log->note("onAdImpression", CallbackLog::describe(info));
  };
}

inline void listen(kivo::KivoDisplayListener& listener, const std::shared_ptr<CallbackLog>& log) {
  listener.onShown() = [log](const std::optional<kivo::KivoAdInfo>& info) {
    log->note("onShown", CallbackLog::describe(info));
  };
  listener.onFailedToShow() = [log](const std::optional<kivo::KivoAdInfo>& info, const kivo::KivoErrorPtr& error) {
    log->note("onFailedToShow", CallbackLog::describe(info) + "; " + (error ? error->debugDescription() : ""));
  };
  listener.onDismiss() = [log](const std::optional<kivo::KivoAdInfo>& info) {
    log->note("onDismiss", CallbackLog::describe(info));
  };
}

}  // namespace demo
