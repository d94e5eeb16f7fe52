/*
 * Reports ready at once, on the caller's thread, and ignores the consent values.
 */
#include "Kivo/Core/PangleNetwork.h"

namespace kivo {

void PangleNetwork::initializeNetwork(const KivoConfiguration&, NetworkStartCompletion completion) const {
  completion(true);
}

void PangleNetwork::applyPrivacySettings(const PrivacySettings&) const {}

}  // namespace kivo
