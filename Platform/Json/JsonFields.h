#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonObjectReader.h"
#include "Platform/Json/JsonObjectWriter.h"
#include "Platform/Json/JsonText.h"
#include "Platform/Json/JsonTextWriter.h"

namespace platform {

template <class T>
inline constexpr bool isOptionalMember = false;
template <class T>
inline constexpr bool isOptionalMember<std::optional<T>> = true;

// One key of a record and the member that holds it. A std::optional member may be missing or
// null (absent) and is left out when absent; any other member is required.
template <class Record, class Member>
struct JsonField {
  constexpr JsonField(std::string_view key, Member Record::*member) : key(key), member(member) {}

  // A value that is missing, null or of another type leaves the member as a fresh record has it,
  // and fails nothing.
  constexpr JsonField lenient() const {
    JsonField field = *this;
    field.isLenient = true;
    return field;
  }
  // Read ahead of the fields without this mark, so that its failure is the one reported.
  constexpr JsonField readFirst() const {
    JsonField field = *this;
    field.isReadFirst = true;
    return field;
  }
  // Read, never written.
  constexpr JsonField readOnly() const {
    JsonField field = *this;
    field.isWritten = false;
    return field;
  }

  void read(JsonObjectReader& reader, Record& record) const {
    Member& slot = record.*member;
    if constexpr (isOptionalMember<Member>) {
      using Value = typename Member::value_type;
      slot = isLenient ? reader.lenient<Value>(key) : reader.optional<Value>(key);
    } else if (isLenient) {
      if (std::optional<Member> value = reader.lenient<Member>(key)) slot = std::move(*value);
    } else {
      slot = reader.require<Member>(key);
    }
  }

  void write(JsonObjectWriter& writer, const Record& record) const {
    if (isWritten) writer.set(key, record.*member);
  }

  // The member as write() sets it, as text after `separator` ('{' first, then ','); false when
  // its value cannot be written.
  bool writeText(std::string& out, const Record& record, char& separator) const {
    if (!isWritten) return true;
    const Member& slot = record.*member;
    if constexpr (isOptionalMember<Member>) {
      return !slot || writeMemberText(out, *slot, separator);
    } else {
      return writeMemberText(out, slot, separator);
    }
  }

  template <class Value>
  bool writeMemberText(std::string& out, const Value& value, char& separator) const {
    out += separator;
    separator = ',';
    if (!appendJsonString(out, key)) return false;
    out += ':';
    return appendJsonValue(out, value);
  }

  std::string_view key;
  Member Record::*member;
  bool isLenient = false;
  bool isReadFirst = false;
  bool isWritten = true;
};

// A record's keys, listed once for reading and writing alike. Reading goes down the list (the
// readFirst fields in a pass of their own before it) and stops at the first failure, as
// JsonObjectReader does; writing goes down it too, which makes it the key order of the written
// object.
//
//   constexpr JsonFields kFields{JsonField("timestamp", &Event::timestamp), JsonField("state", &Event::state)};
//   Event Event::fromJson(JsonObjectReader& reader) { return kFields.read(reader); }
//   Json Event::toJson() const { return kFields.write(*this); }
template <class Record, class... Members>
class JsonFields {
 public:
  constexpr explicit JsonFields(JsonField<Record, Members>... fields) : fields_(fields...) {}

  Record read(JsonObjectReader& reader) const {
    Record record{};
    std::apply(
        [&](const auto&... field) {
          ((field.isReadFirst ? field.read(reader, record) : void()), ...);
          ((field.isReadFirst ? void() : field.read(reader, record)), ...);
        },
        fields_);
    return record;
  }

  Json write(const Record& record) const {
    JsonObjectWriter writer;
    std::apply([&](const auto&... field) { (field.write(writer, record), ...); }, fields_);
    return writer.take();
  }

  // The object write(record) gives, as compact JSON text appended to `out` (to the byte as
  // writeJson() writes it), for records too large to build as a Json value first. False, with
  // `out` unchanged, for a non-finite number or text that is not UTF-8.
  bool writeText(const Record& record, std::string& out) const {
    const std::size_t start = out.size();
    char separator = '{';
    const bool written =
        std::apply([&](const auto&... field) { return (field.writeText(out, record, separator) && ...); }, fields_);
    if (!written) {
      out.resize(start);
      return false;
    }
    if (separator == '{') out += '{';  // no member was written
    out += '}';
    return true;
  }

 private:
  std::tuple<JsonField<Record, Members>...> fields_;
};

}  // namespace platform
