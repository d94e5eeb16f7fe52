#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A 128-bit universally unique identifier.
class Uuid {
 public:
  using Bytes16 = std::array<std::uint8_t, 16>;

  // Version 4, from the secure random source. Stops the process if that source fails: an
  // identifier that might repeat is worse than none.
  static Uuid random();
  static Uuid zero() { return Uuid(Bytes16{}); }
  // The canonical 8-4-4-4-12 hex form, either case; nothing for anything else.
  static std::optional<Uuid> fromString(std::string_view text);

  explicit Uuid(const Bytes16& bytes) : bytes_(bytes) {}

  // Canonical form in upper case, 36 characters.
  std::string uuidString() const;
  const Bytes16& bytes() const { return bytes_; }

  bool operator==(const Uuid& other) const = default;

 private:
  Bytes16 bytes_;
};

}  // namespace platform
