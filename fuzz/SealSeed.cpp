// Seals standard input with the fuzzing app key into the configuration file's text form, for the
// encrypted seeds: build/fuzz/fuzz/kivo_fuzz_seal < plain.json > corpus/<target>/<name>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "FuzzAppKey.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Base/Bytes.h"

int main() {
  const std::string plaintext{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  auto sealed = kivo::KivoCrypto::encryptToBase64(platform::bytesOf(plaintext), kivo::fuzz::kAppKey);
  if (!sealed) {
    std::fputs("sealing failed\n", stderr);
    return 1;
  }
  std::cout << *sealed;
  return 0;
}
