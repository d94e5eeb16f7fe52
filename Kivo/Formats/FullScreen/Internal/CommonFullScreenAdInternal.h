#pragma once

#include <memory>
#include <utility>

#include "Kivo/Formats/FullScreen/Internal/KivoAdPresenter.h"

namespace kivo {

// The SDK's side of the loaded full-screen ads: their making around a presenter.
struct CommonFullScreenAdInternal {
  // The ad object for the presenter, exposing the presenter's listener; its display listener is
  // made empty and registered with the presenter.
  template <class Ad>
  static std::shared_ptr<Ad> make(std::shared_ptr<KivoAdPresenter<Ad>> presenter) {
    auto listener = presenter->listener();
    return std::shared_ptr<Ad>(new Ad(std::move(presenter), std::move(listener)));
  }
};

}  // namespace kivo
