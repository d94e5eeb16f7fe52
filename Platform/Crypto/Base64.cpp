#include "Platform/Crypto/Base64.h"

#include <array>

namespace platform::crypto {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  table.fill(kInvalid);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecode = makeDecodeTable();

void writeGroup(char* out, std::uint32_t group) {
  out[0] = kAlphabet[(group >> 18) & 63];
  out[1] = kAlphabet[(group >> 12) & 63];
  out[2] = kAlphabet[(group >> 6) & 63];
  out[3] = kAlphabet[group & 63];
}

std::uint32_t groupOf(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
  return (std::uint32_t{a} << 16) | (std::uint32_t{b} << 8) | c;
}

}  // namespace

void Base64Writer::append(std::span<const std::uint8_t> bytes) {
  while (pendingCount_ > 0 && pendingCount_ < 3 && !bytes.empty()) {
    if (pendingCount_ == 2) {
      char group[4];
      writeGroup(group, groupOf(pending_[0], pending_[1], bytes[0]));
      out_.append(group, 4);
      pendingCount_ = 0;
    } else {
      pending_[pendingCount_++] = bytes[0];
    }
    bytes = bytes.subspan(1);
  }
  // Written by index into the text grown once per piece: backlogs of megabytes go through here.
  const std::size_t whole = bytes.size() / 3 * 3;
  const std::size_t start = out_.size();
  out_.resize(start + whole / 3 * 4);
  char* out = out_.data() + start;
  for (std::size_t i = 0; i < whole; i += 3, out += 4) writeGroup(out, groupOf(bytes[i], bytes[i + 1], bytes[i + 2]));
  for (std::size_t i = whole; i < bytes.size(); ++i) pending_[pendingCount_++] = bytes[i];
}

void Base64Writer::finish() {
  if (pendingCount_ == 0) return;
  char group[4];
  writeGroup(group, groupOf(pending_[0], pendingCount_ == 2 ? pending_[1] : 0, 0));
  group[3] = '=';
  if (pendingCount_ == 1) group[2] = '=';
  out_.append(group, 4);
  pendingCount_ = 0;
}

std::string base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(base64EncodedLength(bytes.size()));
  Base64Writer writer(text);
  writer.append(bytes);
  writer.finish();
  return text;
}

std::optional<Bytes> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t symbols = text.size() - padding;

  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  for (std::size_t i = 0; i < symbols; ++i) {
    const std::uint8_t value = kDecode[static_cast<unsigned char>(text[i])];
    if (value == kInvalid) return std::nullopt;  // also a '=' before the final padding
    group = (group << 6) | value;
    if (i % 4 == 3) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
    }
  }
  if (padding == 2) {
    bytes.push_back(static_cast<std::uint8_t>(group >> 4));
  } else if (padding == 1) {
    bytes.push_back(static_cast<std::uint8_t>(group >> 10));
    bytes.push_back(static_cast<std::uint8_t>(group >> 2));
  }
  return bytes;
}

}  // namespace platform::crypto
