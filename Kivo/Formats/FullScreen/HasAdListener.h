#pragma once

#include <memory>

#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdListener.h"

namespace kivo {

// What a full-screen loader needs of the ads it loads: their ad info and their own load listener,
// through which their clicks, impressions and paid events reach the loader.
template <class T>
class HasAdListener {
 public:
  using Listener = KivoAdListener<std::shared_ptr<T>>;

  virtual ~HasAdListener() = default;

  virtual KivoAdInfo adInfo() const = 0;
  virtual Listener& listener() const = 0;
};

}  // namespace kivo
