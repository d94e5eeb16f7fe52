#include "Platform/Crypto/AesGcm.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace platform::crypto {
namespace {

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

using Init = int (*)(EVP_CIPHER_CTX*, const EVP_CIPHER*, ENGINE*, const unsigned char*, const unsigned char*);
using Update = int (*)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int);

// A context keyed for one message; null when the library refuses.
Context start(Init init, const AesKey256& key, const GcmNonce& nonce) {
  Context context(EVP_CIPHER_CTX_new());
  if (!context) return nullptr;
  if (init(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
      init(context.get(), nullptr, nullptr, key.data(), nonce.data()) != 1) {
    return nullptr;
  }
  return context;
}

// GCM is a stream mode: output is exactly as long as input. The library counts in int.
bool process(Update update, EVP_CIPHER_CTX* context, std::span<const std::uint8_t> in, std::uint8_t* out) {
  while (!in.empty()) {
    const int chunk = static_cast<int>(std::min<std::size_t>(in.size(), INT_MAX / 2));
    int written = 0;
    if (update(context, out, &written, in.data(), chunk) != 1 || written != chunk) return false;
    in = in.subspan(static_cast<std::size_t>(chunk));
    out += chunk;
  }
  return true;
}

}  // namespace

struct AesGcmSealer::Cipher {
  Context context;
};

std::optional<AesGcmSealer> AesGcmSealer::start(const AesKey256& key, const GcmNonce& nonce) {
  Context context = platform::crypto::start(EVP_EncryptInit_ex, key, nonce);
  if (!context) return std::nullopt;
  return AesGcmSealer(std::make_unique<Cipher>(Cipher{std::move(context)}));
}

AesGcmSealer::AesGcmSealer(std::unique_ptr<Cipher> cipher) : cipher_(std::move(cipher)) {}
AesGcmSealer::~AesGcmSealer() = default;
AesGcmSealer::AesGcmSealer(AesGcmSealer&&) noexcept = default;
AesGcmSealer& AesGcmSealer::operator=(AesGcmSealer&&) noexcept = default;

bool AesGcmSealer::seal(std::span<const std::uint8_t> in, std::uint8_t* out) {
  return process(EVP_EncryptUpdate, cipher_->context.get(), in, out);
}

std::optional<GcmTag> AesGcmSealer::finish() {
  GcmTag tag{};
  std::uint8_t tail[16];
  int tailLength = 0;
  if (EVP_EncryptFinal_ex(cipher_->context.get(), tail, &tailLength) != 1 || tailLength != 0 ||
      EVP_CIPHER_CTX_ctrl(cipher_->context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tag.size()), tag.data()) !=
          1) {
    return std::nullopt;
  }
  return tag;
}

std::optional<SealedBox> aesGcmSeal(const AesKey256& key, const GcmNonce& nonce,
                                    std::span<const std::uint8_t> plaintext) {
  std::optional<AesGcmSealer> sealer = AesGcmSealer::start(key, nonce);
  if (!sealer) return std::nullopt;
  SealedBox box;
  box.nonce = nonce;
  box.ciphertext.resize(plaintext.size());
  if (!sealer->seal(plaintext, box.ciphertext.data())) return std::nullopt;
  std::optional<GcmTag> tag = sealer->finish();
  if (!tag) return std::nullopt;
  box.tag = *tag;
  return box;
}

bool aesGcmOpenInPlace(const AesKey256& key, const GcmNonce& nonce, std::span<std::uint8_t> data, const GcmTag& tag) {
  Context context = start(EVP_DecryptInit_ex, key, nonce);
  if (!context) return false;
  GcmTag expected = tag;  // the library takes a mutable buffer
  std::uint8_t tail[16];
  int tailLength = 0;
  return process(EVP_DecryptUpdate, context.get(), data, data.data()) &&
         EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(expected.size()), expected.data()) ==
             1 &&
         EVP_DecryptFinal_ex(context.get(), tail, &tailLength) == 1 && tailLength == 0;
}

std::optional<Bytes> aesGcmOpen(const AesKey256& key, const SealedBox& box) {
  Bytes plaintext = box.ciphertext;
  if (!aesGcmOpenInPlace(key, box.nonce, plaintext, box.tag)) return std::nullopt;  // dropped with the buffer
  return plaintext;
}

Bytes SealedBox::combined() const {
  Bytes bytes;
  bytes.reserve(nonce.size() + ciphertext.size() + tag.size());
  bytes.insert(bytes.end(), nonce.begin(), nonce.end());
  bytes.insert(bytes.end(), ciphertext.begin(), ciphertext.end());
  bytes.insert(bytes.end(), tag.begin(), tag.end());
  return bytes;
}

std::optional<SealedBox> SealedBox::fromCombined(std::span<const std::uint8_t> bytes) {
  SealedBox box;
  if (bytes.size() < box.nonce.size() + box.tag.size()) return std::nullopt;
  std::copy_n(bytes.begin(), box.nonce.size(), box.nonce.begin());
  std::copy(bytes.end() - static_cast<std::ptrdiff_t>(box.tag.size()), bytes.end(), box.tag.begin());
  box.ciphertext.assign(bytes.begin() + static_cast<std::ptrdiff_t>(box.nonce.size()),
                        bytes.end() - static_cast<std::ptrdiff_t>(box.tag.size()));
  return box;
}

}  // namespace platform::crypto
